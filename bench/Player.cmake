# The on-air player's processor use: the real program on a demo station under Xvfb, idle in
# manual operation and playing the music list. Run by hand (two minutes).
add_executable(bench_player_cpu ${CMAKE_CURRENT_LIST_DIR}/PlayerCpu.cpp)
target_link_libraries(bench_player_cpu PRIVATE platform_app platform_db Qt6::Core)
add_dependencies(bench_player_cpu TavroPlayLocucao CriaEstacaoDemo)
