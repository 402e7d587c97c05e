# The cart wall of the demo station in the whole player, on a virtual X display.
tavro_test(NAME player_botoneira_program_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/BotoneiraProgramTest.cpp
  LIBS test_support test_main_core platform_db demo_core TIMEOUT 600)
add_dependencies(player_botoneira_program_test TavroPlayLocucao)
