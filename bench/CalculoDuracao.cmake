# The player's duration scan of a whole song catalogue ("Todas") over generated files (CBR and
# VBR MP3, WAVE) against ffprobe reading every packet of each file, and 1,000 files against 100.
add_executable(bench_calculo_duracao ${CMAKE_CURRENT_LIST_DIR}/CalculoDuracao.cpp)
target_link_libraries(bench_calculo_duracao PRIVATE player_engine platform_db platform_media Qt6::Core)
