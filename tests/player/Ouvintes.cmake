tavro_test(NAME player_ouvintes_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/OuvintesTest.cpp
  LIBS test_support test_main_core player_engine)
