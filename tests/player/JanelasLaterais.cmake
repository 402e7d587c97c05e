tavro_test(NAME player_janelas_laterais_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/JanelasLateraisTest.cpp
  LIBS test_support test_main_gui player_ui Qt6::Test TIMEOUT 300)
