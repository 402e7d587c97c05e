tavro_test(NAME shared_tocar_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/TocarTest.cpp LIBS shared_tocar GTest::gtest_main)
target_include_directories(shared_tocar_test PRIVATE ${CMAKE_SOURCE_DIR}/tests/platform/audio)
