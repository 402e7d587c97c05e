tavro_test(NAME player_area_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/AreaTest.cpp
  LIBS test_support test_main_core player_engine TIMEOUT 300)
