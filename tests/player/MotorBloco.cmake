tavro_test(NAME player_motorbloco_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/MotorBlocoTest.cpp
  LIBS test_support test_main_core player_engine TIMEOUT 300)
