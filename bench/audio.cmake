# Audio engine benchmark: mixing cost, decode speed against the ffmpeg command line,
# and the start error of an armed deck. A plain program that prints ratios.
add_executable(audio_bench ${CMAKE_CURRENT_LIST_DIR}/AudioBench.cpp)
target_link_libraries(audio_bench PRIVATE platform_audio Qt6::Core)
