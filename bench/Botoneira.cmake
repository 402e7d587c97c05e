# The cart wall's firing: the frames from a button's start to its first audible frame on the
# offline output and the start's handler time, with 1 and with 50 buttons sounding, against
# F9's jingle deck. A plain program that prints frames and ratios.
add_executable(bench_botoneira ${CMAKE_CURRENT_LIST_DIR}/Botoneira.cpp)
target_link_libraries(bench_botoneira PRIVATE player_engine platform_db Qt6::Core)
