tavro_test(NAME shared_atalhosfixos_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/AtalhosFixosTest.cpp
  LIBS shared_atalhosfixos test_main_gui Qt6::Test)
