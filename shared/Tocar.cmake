# Playing a file on a deck of its own (cart buttons, pre-listen).
add_library(shared_tocar STATIC ${CMAKE_CURRENT_LIST_DIR}/U_Tocar.cpp ${CMAKE_CURRENT_LIST_DIR}/U_Tocar.h)
target_link_libraries(shared_tocar PUBLIC platform_audio Qt6::Core)
