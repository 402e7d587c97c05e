layout_program(musicas SOURCES ${CMAKE_CURRENT_LIST_DIR}/MusicasLayoutTest.cpp LIBS catalogues_musicas shared_lancamento)
layout_program(catalogovinhetas SOURCES ${CMAKE_CURRENT_LIST_DIR}/CatalogoVinhetasLayoutTest.cpp LIBS catalogues_vinhetas)
