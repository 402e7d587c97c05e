# Locutores: the window on a real database under QTest, and the launch word of the program.
tavro_test(NAME registers_locutores_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/LocutoresTest.cpp
  LIBS registers_locutores test_support test_main_gui Qt6::Test)
add_dependencies(registers_locutores_test Locutores)
target_compile_definitions(registers_locutores_test PRIVATE PROGRAMA_LOCUTORES="$<TARGET_FILE:Locutores>")
