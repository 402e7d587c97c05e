layout_program(tavroplay SOURCES ${CMAKE_CURRENT_LIST_DIR}/TavroPlayLayoutTest.cpp LIBS player_ui platform_skin)
