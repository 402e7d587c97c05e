# ID3v2 tags with the station's own frames: read by the player, written by the music catalogue.
add_library(shared_id3v2 STATIC
  ${CMAKE_CURRENT_LIST_DIR}/ID3v2.h
  ${CMAKE_CURRENT_LIST_DIR}/ID3v2.cpp)
target_link_libraries(shared_id3v2 PUBLIC Qt6::Core platform_fs_write)
target_include_directories(shared_id3v2 PUBLIC ${CMAKE_SOURCE_DIR})
