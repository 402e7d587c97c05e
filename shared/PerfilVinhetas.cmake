# Jingle profiles: the ".vin" file and the profile table.
add_library(shared_perfilvinhetas STATIC ${CMAKE_CURRENT_LIST_DIR}/PerfilVinhetas.cpp ${CMAKE_CURRENT_LIST_DIR}/PerfilVinhetas.h)
target_link_libraries(shared_perfilvinhetas PUBLIC platform_db platform_fs platform_text Qt6::Core Qt6::Sql)
