# The demo station as the demo builder makes it, on its own from 06:00 to 01:00 the next day.
tavro_test(NAME player_dia_demo_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/DiaDemoTest.cpp
  LIBS test_support test_main_core player_engine demo_core TIMEOUT 1200 LABELS dia)
