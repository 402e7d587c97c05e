# Shared controls: the data grid and the metal gradient button.
add_library(shared_controles STATIC
  ${CMAKE_CURRENT_LIST_DIR}/DBGridCorvel.h
  ${CMAKE_CURRENT_LIST_DIR}/DBGridCorvel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BtnMetal_old.h
  ${CMAKE_CURRENT_LIST_DIR}/BtnMetal_old.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImageList.h)
target_link_libraries(shared_controles PUBLIC Qt6::Widgets PRIVATE platform_app)
