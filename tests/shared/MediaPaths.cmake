tavro_test(NAME test_mediapaths SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_mediapaths.cpp
  LIBS shared_mediapaths GTest::gtest_main)
