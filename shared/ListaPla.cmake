add_library(shared_listapla STATIC ${CMAKE_CURRENT_LIST_DIR}/ListaPla.cpp ${CMAKE_CURRENT_LIST_DIR}/ListaPla.h
  ${CMAKE_CURRENT_LIST_DIR}/LeituraArquivo.h)
target_link_libraries(shared_listapla PUBLIC platform_text Qt6::Core)
