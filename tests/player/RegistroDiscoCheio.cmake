# Proof of airing on a full disk: the logging layer on a database on a small file system.
tavro_test(NAME player_registro_disco_cheio_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/RegistroDiscoCheioTest.cpp
  LIBS test_support test_main_core player_engine platform_text)
