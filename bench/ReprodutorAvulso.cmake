# The standalone player: the meter and spectrum path, the tap's cost in the mix, loading a
# long .m3u. A plain program that prints its figures (about a minute).
add_executable(bench_reprodutor_avulso ${CMAKE_CURRENT_LIST_DIR}/ReprodutorAvulso.cpp)
target_link_libraries(bench_reprodutor_avulso PRIVATE standalone_player platform_audio Qt6::Widgets)
