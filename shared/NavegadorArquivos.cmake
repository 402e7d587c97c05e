# The folder browser of the batch imports: a drive of the drive map, its folders, and the
# audio files of the chosen folder with several selectable; and their closing on focus loss.
add_library(shared_navegador STATIC
  ${CMAKE_CURRENT_LIST_DIR}/NavegadorArquivos.h
  ${CMAKE_CURRENT_LIST_DIR}/NavegadorArquivos.cpp)
target_link_libraries(shared_navegador PUBLIC platform_fs Qt6::Widgets)
