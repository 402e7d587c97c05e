# EditorBlocos: the block view, the panes and the audition in process on a real database, and
# the whole program run as a user runs it.
tavro_test(NAME editorblocos_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/EditorBlocosTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditorBlocosPaineisTest.cpp ${CMAKE_CURRENT_LIST_DIR}/EditorBlocosAreaTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditorBlocosFixture.h
  LIBS editorblocos_core demo_core test_support test_main_gui Qt6::Test)

tavro_test(NAME editorblocos_program_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/EditorBlocosProgramTest.cpp
  LIBS test_support test_main_core)
add_dependencies(editorblocos_program_test EditorBlocos)
target_compile_definitions(editorblocos_program_test PRIVATE PROGRAMA_EDITOR="$<TARGET_FILE:EditorBlocos>")

# At the size it opens with, under a virtual display, a real click on the songs' "Aplicar".
tavro_test(NAME editorblocos_tela_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/EditorBlocosTelaTest.cpp
  LIBS editorblocos_core demo_core test_support test_main_display Qt6::Test TIMEOUT 300)
add_dependencies(editorblocos_tela_test EditorBlocos)
target_compile_definitions(editorblocos_tela_test PRIVATE PROGRAMA_EDITOR="$<TARGET_FILE:EditorBlocos>")
# The work area in the editor's window on a virtual X display, used with the X server's pointer
# and keyboard (xdotool) on the demo station.
tavro_test(NAME editorblocos_area_tela_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/EditorBlocosAreaTelaTest.cpp
  LIBS editorblocos_core demo_core test_support test_main_display Qt6::Test TIMEOUT 300)
