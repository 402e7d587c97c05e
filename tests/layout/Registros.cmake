layout_program(locutores SOURCES ${CMAKE_CURRENT_LIST_DIR}/LocutoresLayoutTest.cpp LIBS registers_locutores)
layout_program(calendariodatas SOURCES ${CMAKE_CURRENT_LIST_DIR}/CalendarioDatasLayoutTest.cpp LIBS registers_calendariodatas)
layout_program(tavroagenda SOURCES ${CMAKE_CURRENT_LIST_DIR}/TavroAgendaLayoutTest.cpp LIBS registers_tavroagenda)
