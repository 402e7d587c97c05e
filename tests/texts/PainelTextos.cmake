# PainelTextos: the panel on a real database and station folder under QTest, and the program run
# as the announcer runs it.
tavro_test(NAME texts_painel_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/PainelTextosTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EstacaoTextos.h
  LIBS texts_painel test_support test_main_gui Qt6::Test)
add_dependencies(texts_painel_test PainelTextos)
