# The launch-word guard of the staff programs, the player's catalogue buttons and the
# outside companion programs the player starts.
add_library(shared_lancamento STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Lancamento.h
  ${CMAKE_CURRENT_LIST_DIR}/Lancamento.cpp)
target_link_libraries(shared_lancamento PUBLIC shared_funcoes platform_app platform_fs platform_text)
