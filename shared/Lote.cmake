# What the unattended programs share: running without a display (messages to standard error and
# Erros.log) and reading an input file of bounded size.
add_library(shared_lote STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Lote.h
  ${CMAKE_CURRENT_LIST_DIR}/Lote.cpp)
target_link_libraries(shared_lote PUBLIC shared_funcoes platform_app platform_text Qt6::Widgets)
