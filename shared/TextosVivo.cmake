# The live-read texts: the ".CVL" file, the broadcast-log row of an item read or aired, the
# loose texts' folder, the colour buttons of the text screens and the commemorative-date pop-up.
add_library(shared_textovivo STATIC
  ${CMAKE_CURRENT_LIST_DIR}/TextoVivo.h
  ${CMAKE_CURRENT_LIST_DIR}/TextoVivo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RegistroIrradiacao.h
  ${CMAKE_CURRENT_LIST_DIR}/RegistroIrradiacao.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextosAvulsos.h
  ${CMAKE_CURRENT_LIST_DIR}/TextosAvulsos.cpp)
target_link_libraries(shared_textovivo PUBLIC platform_db platform_fs platform_text shared_mediapaths Qt6::Core)

add_library(shared_janelastexto STATIC
  ${CMAKE_CURRENT_LIST_DIR}/BotaoCor.h
  ${CMAKE_CURRENT_LIST_DIR}/BotaoCor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/U_Data.h
  ${CMAKE_CURRENT_LIST_DIR}/U_Data.cpp)
target_link_libraries(shared_janelastexto PUBLIC platform_app platform_db Qt6::Widgets)
