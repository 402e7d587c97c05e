tavro_test(NAME player_program_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/ProgramTest.cpp
  LIBS test_support test_main_core platform_app)
add_dependencies(player_program_test TavroPlayLocucao)

tavro_test(NAME player_noar_program_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/ProgramaNoArTest.cpp
  LIBS test_support test_main_core platform_db demo_core)
add_dependencies(player_noar_program_test TavroPlayLocucao)
