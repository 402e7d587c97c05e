tavro_test(NAME player_pintura_grade_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/PinturaGradeTest.cpp
  LIBS test_support test_main_gui player_ui Qt6::Test)
