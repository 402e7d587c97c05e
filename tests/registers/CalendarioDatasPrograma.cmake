# CalendarioDatas, the whole program on the demo station, driven with xdotool on a virtual display.
tavro_test(NAME registers_calendariodatas_programa SOURCES ${CMAKE_CURRENT_LIST_DIR}/CalendarioDatasProgramaTest.cpp
  LIBS registers_calendariodatas demo_core test_support test_main_display Qt6::Test TIMEOUT 600)
add_dependencies(registers_calendariodatas_programa CalendarioDatas)
