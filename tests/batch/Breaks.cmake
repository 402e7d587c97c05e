# Breaks and MontadorBreaks: the day file, the cut-off and the import transaction in process,
# and both programs run as a user runs them (under faketime for their clock).
tavro_test(NAME batch_breaks_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/BreaksTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BreaksWindowsTest.cpp
  LIBS batch_breaks batch_montadorbreaks test_support test_main_gui)

tavro_test(NAME batch_breaks_program_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/BreaksProgramTest.cpp
  LIBS test_support test_main_core platform_text)
add_dependencies(batch_breaks_program_test Breaks MontadorBreaks)
target_compile_definitions(batch_breaks_program_test PRIVATE
  PROGRAMA_BREAKS="$<TARGET_FILE:Breaks>"
  PROGRAMA_MONTADOR="$<TARGET_FILE:MontadorBreaks>")
