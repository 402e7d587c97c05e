# Proof of airing from the whole player on the demo station: a block started with the space bar
# on several stations at once, each on its own virtual X display; one broadcast log row per spot.
tavro_test(NAME player_irradiacao_program_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/IrradiacaoProgramTest.cpp
  LIBS test_support test_main_core platform_db platform_text TIMEOUT 900)
add_dependencies(player_irradiacao_program_test TavroPlayLocucao CriaEstacaoDemo)
