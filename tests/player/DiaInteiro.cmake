tavro_test(NAME player_dia_inteiro_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/DiaInteiroTest.cpp
  LIBS test_support test_main_core player_engine NO_RUN)
# The clean day and the day with faults run side by side.
tavro_run(TEST player_dia_inteiro_limpo TARGET player_dia_inteiro_test ARGS --gtest_filter=*Limpo TIMEOUT 1200 LABELS dia)
tavro_run(TEST player_dia_inteiro_falhas TARGET player_dia_inteiro_test ARGS --gtest_filter=*ComFalhas TIMEOUT 1200 LABELS dia)
