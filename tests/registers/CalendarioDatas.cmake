# CalendarioDatas: the window on a real database under QTest.
tavro_test(NAME registers_calendariodatas_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/CalendarioDatasTest.cpp
  LIBS registers_calendariodatas test_support test_main_gui Qt6::Test)
