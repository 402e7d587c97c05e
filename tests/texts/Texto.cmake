# Texto and TextoClassico: the editor on a real database and station folder under QTest, and the
# programs' start-up.
tavro_test(NAME texts_editor_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/TextoTest.cpp ${CMAKE_CURRENT_LIST_DIR}/EstacaoTextos.h
  LIBS texts_editor test_support test_main_gui Qt6::Test)
add_dependencies(texts_editor_test Texto TextoClassico)
