# The live-text programs on the demo station: the shares laid out as the panel reaches them, the
# panel on its first text, and the three programs opened on a virtual display.
tavro_test(NAME texts_demo_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/NaEstacaoDemoTest.cpp
  LIBS texts_painel demo_core test_support test_main_gui Qt6::Test)
add_dependencies(texts_demo_test PainelTextos Texto TextoClassico)
