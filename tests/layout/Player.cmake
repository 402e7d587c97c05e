# Every skin in each of the four runs (both sizes, with and without a window manager), in a
# different order in each, so that the live change to the next skin goes between every pair.
layout_program(tavroplay SOURCES ${CMAKE_CURRENT_LIST_DIR}/TavroPlayLayoutTest.cpp LIBS player_ui platform_skin
  SKINS "Nenhum,Noite,Aurora" "Aurora,Nenhum,Noite" "Noite,Aurora,Nenhum" "Nenhum,Aurora,Noite")
