tavro_test(NAME player_area_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/AreaTest.cpp
  LIBS test_support test_main_gui player_core TIMEOUT 300)
