tavro_test(NAME player_lista_automatica_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/ListaAutomaticaTest.cpp
  LIBS test_support test_main_core player_engine)
