tavro_test(NAME shared_perfilvinhetas_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/PerfilVinhetasTest.cpp
  LIBS shared_perfilvinhetas test_support test_main_core)
