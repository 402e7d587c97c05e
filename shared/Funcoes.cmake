# U_Funcoes: the error log, accent folding, caption wrapping and the player's catch-all for
# exceptions that escape event handlers (shared_funcoes_nucleo, no widgets); the skin list and
# the catch-all's installation on the application object (shared_funcoes).
add_library(shared_funcoes_nucleo STATIC
  ${CMAKE_CURRENT_LIST_DIR}/U_Funcoes.h
  ${CMAKE_CURRENT_LIST_DIR}/U_Funcoes.cpp)
target_link_libraries(shared_funcoes_nucleo PUBLIC platform_app_core platform_fs platform_text Qt6::Core)
add_library(shared_funcoes STATIC ${CMAKE_CURRENT_LIST_DIR}/U_FuncoesTela.cpp)
target_link_libraries(shared_funcoes PUBLIC shared_funcoes_nucleo platform_app platform_fs platform_text Qt6::Widgets)
