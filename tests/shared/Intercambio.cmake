tavro_test(NAME shared_intercambio_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/IntercambioTest.cpp
  LIBS shared_intercambio test_support test_main_core)
