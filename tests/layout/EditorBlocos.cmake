layout_program(editorblocos SOURCES ${CMAKE_CURRENT_LIST_DIR}/EditorBlocosLayoutTest.cpp LIBS editorblocos_core)
