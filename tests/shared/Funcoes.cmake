tavro_test(NAME test_funcoes SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_funcoes.cpp LIBS shared_funcoes Qt6::Test)
