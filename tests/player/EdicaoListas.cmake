tavro_test(NAME player_edicao_listas_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/EdicaoListasTest.cpp
  LIBS test_support test_main_core player_engine)
