layout_program(musicas SOURCES ${CMAKE_CURRENT_LIST_DIR}/MusicasLayoutTest.cpp LIBS catalogues_musicas)
layout_program(catalogovinhetas SOURCES ${CMAKE_CURRENT_LIST_DIR}/CatalogoVinhetasLayoutTest.cpp LIBS catalogues_vinhetas)
