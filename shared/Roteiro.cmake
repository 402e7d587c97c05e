add_library(shared_roteiro STATIC ${CMAKE_CURRENT_LIST_DIR}/Roteiro.cpp ${CMAKE_CURRENT_LIST_DIR}/Roteiro.h
  ${CMAKE_CURRENT_LIST_DIR}/RoteiroBanco.cpp)
target_link_libraries(shared_roteiro PUBLIC platform_db platform_text Qt6::Core)
