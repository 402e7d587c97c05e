layout_program(paineltextos SOURCES ${CMAKE_CURRENT_LIST_DIR}/PainelTextosLayoutTest.cpp LIBS texts_painel)
layout_program(texto SOURCES ${CMAKE_CURRENT_LIST_DIR}/TextoLayoutTest.cpp LIBS texts_editor)
