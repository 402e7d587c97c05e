# The boxes of "Informações do Tag ID3" and MostraInformacoes: the music catalogue's tag editor
# and the player's file information viewer.
add_library(shared_infaudio STATIC ${CMAKE_CURRENT_LIST_DIR}/InfAudio.h ${CMAKE_CURRENT_LIST_DIR}/InfAudio.cpp)
target_link_libraries(shared_infaudio PUBLIC shared_id3v2 platform_media Qt6::Widgets)
