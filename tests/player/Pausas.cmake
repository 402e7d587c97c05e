tavro_test(NAME player_pausas_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/PausasTest.cpp
  LIBS test_support test_main_core player_engine TIMEOUT 300)
