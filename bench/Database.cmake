add_executable(bench_abertura_musicas ${CMAKE_CURRENT_LIST_DIR}/AberturaMusicas.cpp)
target_link_libraries(bench_abertura_musicas PRIVATE platform_db Qt6::Core)
