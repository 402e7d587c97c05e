# The audio decoder under libFuzzer, seeded with tiny files of each kind a station has.
set(_seed ${CMAKE_CURRENT_BINARY_DIR}/decoder_seed)
file(MAKE_DIRECTORY ${_seed})
find_program(TAVRO_FFMPEG ffmpeg)
if(TAVRO_FFMPEG)
  foreach(receita "seed.wav;-c:a;pcm_s16le" "seed.mp3;-c:a;libmp3lame;-b:a;64k" "seedx.mp3;-c:a;libmp3lame;-q:a;5;-write_xing;0"
               "seed.ogg;-c:a;libvorbis" "seed.wma;-c:a;wmav2")
    list(POP_FRONT receita name)
    if(NOT EXISTS ${_seed}/${name})
      execute_process(COMMAND ${TAVRO_FFMPEG} -v error -y -f lavfi -i sine=frequency=440:duration=0.2 ${receita} ${_seed}/${name}
                      RESULT_VARIABLE _rc OUTPUT_QUIET ERROR_QUIET)
    endif()
  endforeach()
endif()
tavro_fuzz(NAME decoder_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/DecoderFuzz.cpp ${CMAKE_SOURCE_DIR}/platform/audio/Decoder.cpp
  INCLUDES ${CMAKE_SOURCE_DIR}
  PKGS Qt6Core libavformat libavcodec libswresample libavutil
  SECONDS 30
  CORPUS ${_seed})
