# The live-text panel: a text read (log row, delete, next text) with a large broadcast log
# against a small one.
add_executable(bench_painel_textos ${CMAKE_CURRENT_LIST_DIR}/PainelTextos.cpp)
target_link_libraries(bench_painel_textos PRIVATE texts_painel Qt6::Widgets)
