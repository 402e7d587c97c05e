tavro_test(NAME player_principal_area_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/PrincipalAreaTest.cpp
  LIBS test_support test_main_gui player_ui Qt6::Test)
