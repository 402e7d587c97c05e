# Three skins over four runs: each skin at both sizes, with and without a window manager; every
# window is also seen after a live change to the next skin.
layout_program(tavroplay SOURCES ${CMAKE_CURRENT_LIST_DIR}/TavroPlayLayoutTest.cpp LIBS player_ui platform_skin
  SKINS "Nenhum,Noite" "Aurora" "Aurora" "Nenhum,Noite")
