# The player's lists on the demo station, on a virtual X display, with one real drag (xdotool).
tavro_test(NAME player_listas_demo_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/ListasDemoTest.cpp
  LIBS test_support test_main_display player_ui demo_core Qt6::Test TIMEOUT 300)
