tavro_test(NAME player_agenda_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/AgendaTest.cpp
  LIBS test_support test_main_core player_engine)
tavro_test(NAME player_entrada_automatica_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/EntradaAutomaticaTest.cpp
  LIBS test_support test_main_core player_engine)
