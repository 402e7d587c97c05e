# The on-air player's lists on a large station: keystroke to first screen of the song search,
# the music list's drop, insert and renumbering, and the file facts of a paint.
add_executable(bench_listas_player ${CMAKE_CURRENT_LIST_DIR}/ListasPlayer.cpp)
target_link_libraries(bench_listas_player PRIVATE player_ui Qt6::Widgets Qt6::Sql)
