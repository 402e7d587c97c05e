add_library(shared_listapms STATIC ${CMAKE_CURRENT_LIST_DIR}/ListaPms.cpp ${CMAKE_CURRENT_LIST_DIR}/ListaPms.h)
target_link_libraries(shared_listapms PUBLIC shared_listapla platform_text Qt6::Core)
