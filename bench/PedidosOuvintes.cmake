add_executable(bench_pedidos_ouvintes ${CMAKE_CURRENT_LIST_DIR}/PedidosOuvintes.cpp)
target_link_libraries(bench_pedidos_ouvintes PRIVATE player_engine platform_db Qt6::Widgets)
