# The block on air kept sounding through the announcer's moves, the whole player on a virtual X
# display driven through xdotool.
tavro_test(NAME player_bloco_no_ar_program_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/BlocoNoArProgramTest.cpp
  LIBS test_support test_main_core platform_db platform_text demo_core TIMEOUT 300)
add_dependencies(player_bloco_no_ar_program_test TavroPlayLocucao)
