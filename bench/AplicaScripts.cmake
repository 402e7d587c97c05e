add_executable(bench_aplica_scripts ${CMAKE_CURRENT_LIST_DIR}/AplicaScripts.cpp)
target_link_libraries(bench_aplica_scripts PRIVATE platform_db Qt6::Core)
