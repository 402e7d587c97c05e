# The airing programs on a month's log and plays: the client search and their PDFs for a day
# and for the month (rows, pages, seconds, peak memory). Two programs, one per data module.
add_executable(bench_irradiacao ${CMAKE_CURRENT_LIST_DIR}/Irradiacao.cpp)
target_link_libraries(bench_irradiacao PRIVATE airing_irradiacao Qt6::Widgets Qt6::Sql)
add_executable(bench_relatoriodireitos ${CMAKE_CURRENT_LIST_DIR}/RelatorioDireitos.cpp)
target_link_libraries(bench_relatoriodireitos PRIVATE airing_relatoriodireitos Qt6::Widgets Qt6::Sql)
