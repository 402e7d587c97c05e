# The station header of the printed reports (airing programs, block editor, catalogues): the
# station record, the title band with the logo, the page footer, the period of days.
add_library(shared_cabecalho STATIC
  ${CMAKE_CURRENT_LIST_DIR}/CabecalhoEmpresa.h
  ${CMAKE_CURRENT_LIST_DIR}/CabecalhoEmpresa.cpp)
target_link_libraries(shared_cabecalho PUBLIC platform_report platform_db platform_fs Qt6::Widgets)
