tavro_test(NAME ID3v2Test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ID3v2Test.cpp
  LIBS shared_id3v2 Qt6::Core GTest::gtest_main)
