tavro_test(NAME player_botoneira_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/BotoneiraTest.cpp
  LIBS test_support test_main_core player_engine TIMEOUT 300)
