# The live-text editor saved through its real dialog, the whole program on a virtual display.
tavro_test(NAME texts_editor_program_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/TextoProgramTest.cpp
  LIBS shared_textovivo shared_mediapaths demo_core test_support test_main_core TIMEOUT 900)
add_dependencies(texts_editor_program_test Texto)
