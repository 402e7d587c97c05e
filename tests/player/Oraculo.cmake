# The log oracle of the block engine (manual clock, offline audio): the sequences that once broke
# it, and generated sequences of the announcer's actions from a fixed set of seeds, in two halves;
# three entries that run side by side.
tavro_test(NAME player_oraculo_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/OraculoIrradiacaoTest.cpp
  LIBS test_support test_main_core player_engine NO_RUN)
tavro_run(TEST player_oraculo_casos TARGET player_oraculo_test ARGS --gtest_filter=Oraculo.TheFixedCases* TIMEOUT 600)
tavro_run(TEST player_oraculo_gerado TARGET player_oraculo_test
  ARGS --gtest_filter=Oraculo.GeneratedSequencesKeepTheLogsRight TIMEOUT 1200)
tavro_run(TEST player_oraculo_gerado2 TARGET player_oraculo_test
  ARGS --gtest_filter=Oraculo.GeneratedSequencesOfMoreSeeds* TIMEOUT 1200)
