tavro_test(NAME player_datamodule_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/DataModuleTest.cpp
  LIBS test_support test_main_core player_engine)
