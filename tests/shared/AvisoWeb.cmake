tavro_test(NAME test_avisoweb SOURCES ${CMAKE_CURRENT_LIST_DIR}/AvisoWebTest.cpp
  LIBS shared_avisoweb Qt6::Network TIMEOUT 60)
