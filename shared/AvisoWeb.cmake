# The now-playing request to the station's web site: the values cleaned and encoded, sent as
# one GET whose answer is never looked at.
add_library(shared_avisoweb STATIC
  ${CMAKE_CURRENT_LIST_DIR}/AvisoWeb.h
  ${CMAKE_CURRENT_LIST_DIR}/AvisoWeb.cpp)
target_link_libraries(shared_avisoweb PUBLIC Qt6::Core Qt6::Network)
