# The live-read text file, the broadcast-log row of an item read, and the commemorative-date pop-up.
tavro_test(NAME shared_textosvivo_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/TextosVivoTest.cpp
  LIBS shared_textovivo shared_janelastexto test_support test_main_gui Qt6::Test)
