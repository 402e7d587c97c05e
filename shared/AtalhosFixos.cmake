# The on-air player's fixed keys and the cart key refusals drawn from them.
add_library(shared_atalhosfixos STATIC ${CMAKE_CURRENT_LIST_DIR}/AtalhosFixos.cpp ${CMAKE_CURRENT_LIST_DIR}/AtalhosFixos.h)
target_link_libraries(shared_atalhosfixos PUBLIC platform_app Qt6::Core)
