tavro_test(NAME player_principal_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/PrincipalTest.cpp
  LIBS test_support test_main_gui player_ui Qt6::Test)
tavro_test(NAME player_skins_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/SkinsTest.cpp LIBS platform_skin platform_app test_main_gui)
tavro_test(NAME player_pausas_demo_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/PausasDemoTest.cpp
  LIBS test_support test_main_display player_ui demo_core Qt6::Test)
