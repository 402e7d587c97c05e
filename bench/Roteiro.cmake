add_executable(bench_importa_roteiro ${CMAKE_CURRENT_LIST_DIR}/ImportaRoteiro.cpp)
target_link_libraries(bench_importa_roteiro PRIVATE player_engine platform_db Qt6::Widgets)
