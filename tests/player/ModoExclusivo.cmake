# The player's lock-down on a virtual X display, seen from another X client.
pkg_check_modules(TESTE_XCB REQUIRED IMPORTED_TARGET xcb)
tavro_test(NAME player_exclusivo_program_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/ModoExclusivoProgramTest.cpp
  LIBS test_support test_main_core platform_db demo_core PkgConfig::TESTE_XCB TIMEOUT 300)
add_dependencies(player_exclusivo_program_test TavroPlayLocucao)
