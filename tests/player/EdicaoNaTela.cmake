# The player's tabs edited with the mouse and keyboard on a virtual X display, the whole program.
tavro_test(NAME player_edicao_na_tela_program_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/EdicaoNaTelaProgramTest.cpp
  LIBS test_support test_main_core platform_db platform_app demo_core Qt6::Gui TIMEOUT 900)
add_dependencies(player_edicao_na_tela_program_test TavroPlayLocucao)
