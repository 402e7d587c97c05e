# The station's media and exchange folders, the local-mode rule and the date-based file names.
add_library(shared_mediapaths STATIC
  ${CMAKE_CURRENT_LIST_DIR}/MediaPaths.h
  ${CMAKE_CURRENT_LIST_DIR}/MediaPaths.cpp)
target_link_libraries(shared_mediapaths PUBLIC platform_fs platform_text Qt6::Core)
