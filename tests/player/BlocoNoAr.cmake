# The block on air kept sounding through the announcer's moves, the whole player on a virtual X
# display driven through xdotool; four entries that run side by side: live texts, the pop-up and
# the music list's time call under a block started by hand,
# automatic operation and the complement crossed, a full disk and the complement on screen, the
# block's end by the satellite's cue or by the key that closes its last complement, and a block
# on air with no sound output.
tavro_test(NAME player_bloco_no_ar_program_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/BlocoNoArProgramTest.cpp
  LIBS test_support test_main_core platform_db platform_text demo_core NO_RUN)
add_dependencies(player_bloco_no_ar_program_test TavroPlayLocucao)
tavro_run(TEST player_bloco_no_ar_textos TARGET player_bloco_no_ar_program_test
  ARGS --gtest_filter=*TextoNoAr*:BlocoNoAr.ThePopUp*:BlocoNoAr.ABlockStartedDuring* TIMEOUT 900)
tavro_run(TEST player_bloco_no_ar_complemento TARGET player_bloco_no_ar_program_test
  ARGS --gtest_filter=BlocoNoAr.AutomaticOperation*:*ComplementoNoAr* TIMEOUT 900)
tavro_run(TEST player_bloco_no_ar_tela TARGET player_bloco_no_ar_program_test
  ARGS --gtest_filter=BlocoNoAr.SpotsAired*:*ComplementoNaTela* TIMEOUT 900)
tavro_run(TEST player_bloco_no_ar_fim TARGET player_bloco_no_ar_program_test
  ARGS --gtest_filter=BlocoNoAr.TheSatellite*:BlocoNoAr.TheKeyThatEnds*:*SemSaidaDeAudio* TIMEOUT 900)
