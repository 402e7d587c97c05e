tavro_fuzz(NAME fuzz_id3v2
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/id3v2_fuzz.cpp ${CMAKE_SOURCE_DIR}/shared/ID3v2.cpp
    ${CMAKE_SOURCE_DIR}/platform/fs/SaveFile.cpp
  INCLUDES ${CMAKE_SOURCE_DIR}
  PKGS Qt6Core
  SECONDS 30)
