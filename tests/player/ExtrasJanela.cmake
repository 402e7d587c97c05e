tavro_test(NAME player_extras_janela_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/ExtrasJanelaTest.cpp
  LIBS test_support test_main_gui player_ui Qt6::Test)
tavro_test(NAME player_extras_demo_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/ExtrasDemoTest.cpp
  LIBS test_support test_main_display player_ui demo_core Qt6::Test TIMEOUT 300)
