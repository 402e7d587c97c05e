tavro_test(NAME player_blocos_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/BlocosTest.cpp
  LIBS test_support test_main_core player_engine)
