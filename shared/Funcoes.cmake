# U_Funcoes: the error log, skin list, accent folding, caption wrapping and the player's
# catch-all for exceptions that escape event handlers.
add_library(shared_funcoes STATIC
  ${CMAKE_CURRENT_LIST_DIR}/U_Funcoes.h
  ${CMAKE_CURRENT_LIST_DIR}/U_Funcoes.cpp)
target_link_libraries(shared_funcoes PUBLIC platform_app platform_fs platform_text Qt6::Widgets)
