# The demo station on its own in automatic operation, the whole player on a virtual X display
# under libfaketime: a block due while the music list stands at a stop row, a block across
# midnight, the player started a few seconds into a block's minute, the player started with no
# block due (before the first block, between two, after the last). The cases run side by side.
tavro_test(NAME player_operacao_automatica_program_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/OperacaoAutomaticaProgramTest.cpp
  LIBS test_support test_main_core platform_db platform_text demo_core NO_RUN)
add_dependencies(player_operacao_automatica_program_test TavroPlayLocucao)
tavro_run(TEST player_operacao_automatica_pausa TARGET player_operacao_automatica_program_test
  ARGS --gtest_filter=*StopRow* TIMEOUT 600)
tavro_run(TEST player_operacao_automatica_meia_noite TARGET player_operacao_automatica_program_test
  ARGS --gtest_filter=*Midnight* TIMEOUT 600)
tavro_run(TEST player_operacao_automatica_no_minuto TARGET player_operacao_automatica_program_test
  ARGS --gtest_filter=*WithinABlocksMinute* TIMEOUT 600)
foreach(partida AfterTheDaysLastBlock BetweenTwoBlocks BeforeTheDaysFirstBlock)
  tavro_run(TEST player_operacao_automatica_partida_${partida} TARGET player_operacao_automatica_program_test
    ARGS --gtest_filter=*StartedWithNoBlockDue*${partida} TIMEOUT 600)
endforeach()
