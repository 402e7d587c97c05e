tavro_test(NAME player_calculo_duracao_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/CalculoDuracaoTest.cpp
  LIBS test_support test_main_core player_engine TIMEOUT 300)
tavro_test(NAME player_salva_lista_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/SalvaListaTest.cpp
  LIBS test_support test_main_core player_engine TIMEOUT 300)
