# TavroAgenda: the window on a real database under QTest, its report, and the program without a database.
tavro_test(NAME registers_tavroagenda_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/TavroAgendaTest.cpp
  LIBS registers_tavroagenda test_support test_main_gui Qt6::Test)
add_dependencies(registers_tavroagenda_test TavroAgenda)
target_compile_definitions(registers_tavroagenda_test PRIVATE PROGRAMA_AGENDA="$<TARGET_FILE:TavroAgenda>")
