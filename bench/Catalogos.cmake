# The music catalogue on a large station: the batch import against an empty catalogue and
# against cp plus isql-fb, and "Músicas sem áudio" over 100,000 songs against 10,000.
add_executable(bench_catalogo_musicas ${CMAKE_CURRENT_LIST_DIR}/CatalogoMusicas.cpp)
target_link_libraries(bench_catalogo_musicas PRIVATE catalogues_musicas Qt6::Widgets Qt6::Sql)
