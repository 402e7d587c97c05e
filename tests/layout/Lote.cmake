layout_program(lote SOURCES ${CMAKE_CURRENT_LIST_DIR}/LoteLayoutTest.cpp
  LIBS batch_importaemissora batch_aplicascripts)
layout_program(breaks SOURCES ${CMAKE_CURRENT_LIST_DIR}/BreaksLayoutTest.cpp LIBS batch_breaks)
layout_program(montadorbreaks SOURCES ${CMAKE_CURRENT_LIST_DIR}/MontadorBreaksLayoutTest.cpp LIBS batch_montadorbreaks)
