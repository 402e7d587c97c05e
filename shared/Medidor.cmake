# Level meters and the stereo spectrum of what an output plays (the standalone player's and
# the on-air player's).
add_library(shared_medidor STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Medidor.h
  ${CMAKE_CURRENT_LIST_DIR}/Medidor.cpp)
target_link_libraries(shared_medidor PUBLIC Qt6::Widgets)
