# What the unattended programs share: their start-up, running without a display, and their
# messages (standard error and Erros.log).
add_library(shared_lote STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Lote.h
  ${CMAKE_CURRENT_LIST_DIR}/Lote.cpp)
target_link_libraries(shared_lote PUBLIC shared_funcoes platform_app platform_db Qt6::Widgets)
