tavro_test(NAME player_configuracao_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/ConfiguracaoTest.cpp
  LIBS test_support test_main_core player_engine)
