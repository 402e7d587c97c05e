tavro_test(NAME shared_infaudio_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/InfAudioTest.cpp
  LIBS shared_infaudio test_support test_main_gui Qt6::Test)
