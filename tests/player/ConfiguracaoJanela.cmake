tavro_test(NAME player_configuracao_janela_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/ConfiguracaoJanelaTest.cpp
  LIBS test_support test_main_gui player_ui Qt6::Test)
