tavro_test(NAME player_motorbloco_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/MotorBlocoTest.cpp
  LIBS test_support test_main_gui player_core TIMEOUT 300)
