tavro_test(NAME player_principal_textos_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/PrincipalTextosTest.cpp
  LIBS test_support test_main_gui player_ui Qt6::Test)
tavro_test(NAME player_textos_demo_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/TextosDemoTest.cpp
  LIBS test_support test_main_display player_ui demo_core Qt6::Test)
