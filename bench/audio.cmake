# Audio engine benchmark: mixing cost, decode speed against the ffmpeg command line,
# the start error of an armed deck and the mix-point error of a block played by the block
# engine. A plain program that prints ratios and frame errors.
add_executable(audio_bench ${CMAKE_CURRENT_LIST_DIR}/AudioBench.cpp)
target_link_libraries(audio_bench PRIVATE platform_audio player_engine platform_db Qt6::Core)
