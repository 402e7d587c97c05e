tavro_test(NAME player_janelas_laterais_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/JanelasLateraisTest.cpp
  LIBS test_support test_main_gui player_ui Qt6::Test TIMEOUT 300)
tavro_test(NAME player_janelas_demo_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/JanelasDemoTest.cpp
  LIBS test_support test_main_display player_ui demo_core Qt6::Test TIMEOUT 300)
