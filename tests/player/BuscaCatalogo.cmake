tavro_test(NAME player_busca_catalogo_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/BuscaCatalogoTest.cpp
  LIBS test_support test_main_core player_engine)
