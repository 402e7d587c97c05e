tavro_test(NAME player_dia_inteiro_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/DiaInteiroTest.cpp
  LIBS test_support test_main_gui player_core TIMEOUT 1200)
