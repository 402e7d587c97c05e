tavro_test(NAME shared_roteiro_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/RoteiroTest.cpp
  LIBS shared_roteiro GTest::gtest_main)
