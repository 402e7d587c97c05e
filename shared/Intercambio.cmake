# Exchange files that replace a whole table: the materials file and the music programme file.
add_library(shared_intercambio STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Intercambio.h ${CMAKE_CURRENT_LIST_DIR}/Intercambio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Materiais.h ${CMAKE_CURRENT_LIST_DIR}/Materiais.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgramaMusical.h ${CMAKE_CURRENT_LIST_DIR}/ProgramaMusical.cpp)
target_link_libraries(shared_intercambio PUBLIC shared_mediapaths platform_db platform_text Qt6::Core Qt6::Sql)
