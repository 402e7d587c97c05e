# The player's windows on the two screens a station has, 1024 x 768 and 1280 x 1024, each an
# offscreen screen of that size without a window manager's frames: one run per screen.
tavro_test(NAME player_telas_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/TelasTest.cpp
  LIBS test_support test_main_gui player_ui Qt6::Test NO_RUN)
foreach(tela 1024x768 1280x1024)
  string(REPLACE "x" ";" medidas ${tela})
  list(GET medidas 0 largura)
  list(GET medidas 1 altura)
  set(config ${CMAKE_CURRENT_BINARY_DIR}/tela_${tela}.json)
  file(WRITE ${config} "{ \"windowFrameMargins\": false, \"screens\": [ { \"name\": \"tela\", \"x\": 0, \"y\": 0, \"width\": ${largura}, \"height\": ${altura}, \"logicalDpi\": 96, \"logicalBaseDpi\": 96 } ] }\n")
  tavro_run(TEST player_telas_${tela} TARGET player_telas_test ARGS -platform offscreen:configfile=${config} TIMEOUT 300)
endforeach()
