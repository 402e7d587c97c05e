tavro_test(NAME shared_arquivostroca_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/ArquivosTrocaTest.cpp
  LIBS shared_listapla shared_listapms shared_perfilvinhetas test_support test_main_core)
