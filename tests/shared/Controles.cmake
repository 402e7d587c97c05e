# Widget tests of the shared controls: rendered offscreen, checked pixel by pixel.
tavro_test(NAME shared_BtnMetal_old
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ControlesMain.cpp ${CMAKE_CURRENT_LIST_DIR}/BtnMetalOldTest.cpp
  LIBS shared_controles Qt6::Test)
tavro_test(NAME shared_DBGridCorvel
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ControlesMain.cpp ${CMAKE_CURRENT_LIST_DIR}/DBGridCorvelTest.cpp
  LIBS shared_controles Qt6::Test)
tavro_test(NAME shared_DBGridCorvel_dataset
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/DBGridCorvelDatasetTest.cpp
  LIBS shared_controles test_support test_main_gui platform_db platform_app Qt6::Test)
