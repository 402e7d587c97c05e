# The readers of the files other systems hand over: the day file and DataRoteiro.txt of the
# break-list importers, the block rundown, the play list and the settings files.
set(_text ${CMAKE_SOURCE_DIR}/platform/text)
set(_fs ${CMAKE_SOURCE_DIR}/platform/fs)
# The text files are written through the whole-file writer.
set(_fs_write_sources ${_fs}/SaveFile.cpp ${_fs}/AtomicFile.cpp ${_fs}/FolderIndex.cpp)
set(_text_sources ${_text}/Cp1252.cpp ${_text}/Fields.cpp ${_text}/BrFormat.cpp ${_text}/IniFile.cpp ${_fs_write_sources})
tavro_fuzz(NAME fuzz_day_file
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/DayFileFuzz.cpp ${CMAKE_SOURCE_DIR}/batch/Breaks/RoteiroBreaks.cpp ${_text_sources}
  INCLUDES ${CMAKE_SOURCE_DIR} PKGS Qt6Core SECONDS 10)
tavro_fuzz(NAME fuzz_date_file
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/DateFileFuzz.cpp ${CMAKE_SOURCE_DIR}/batch/Breaks/RoteiroBreaks.cpp ${_text_sources}
  INCLUDES ${CMAKE_SOURCE_DIR} PKGS Qt6Core SECONDS 10)
tavro_fuzz(NAME fuzz_rundown
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/RundownFuzz.cpp ${CMAKE_SOURCE_DIR}/shared/Roteiro.cpp ${_text_sources}
  INCLUDES ${CMAKE_SOURCE_DIR} PKGS Qt6Core SECONDS 10)
tavro_fuzz(NAME fuzz_play_list
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/PlayListFuzz.cpp ${CMAKE_SOURCE_DIR}/shared/ListaPla.cpp ${_text_sources}
  INCLUDES ${CMAKE_SOURCE_DIR} PKGS Qt6Core SECONDS 10)
tavro_fuzz(NAME fuzz_settings
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SettingsFuzz.cpp ${_text_sources}
  INCLUDES ${CMAKE_SOURCE_DIR} PKGS Qt6Core SECONDS 10)
