tavro_test(NAME shared_listapla_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/ListaPlaTest.cpp
  LIBS shared_listapla GTest::gtest_main)
