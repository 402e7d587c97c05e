tavro_test(NAME player_agoranoar_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/AgoraNoArTest.cpp
  LIBS test_support test_main_core player_engine Qt6::Network TIMEOUT 120)
