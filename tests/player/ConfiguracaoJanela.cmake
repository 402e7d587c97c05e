tavro_test(NAME player_configuracao_janela_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/ConfiguracaoJanelaTest.cpp
  LIBS test_support test_main_gui player_ui Qt6::Test)
tavro_test(NAME player_configuracao_demo_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/ConfiguracaoDemoTest.cpp
  LIBS test_support test_main_display player_ui demo_core Qt6::Test)
