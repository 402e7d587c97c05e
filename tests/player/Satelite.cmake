tavro_test(NAME player_satelite_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/SateliteTest.cpp
  LIBS test_support test_main_core player_engine util TIMEOUT 120)
