tavro_test(NAME player_principal_blocos_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/PrincipalBlocosTest.cpp
  LIBS test_support test_main_gui player_ui Qt6::Test)
