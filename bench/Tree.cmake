# The tree and the panel compositor: a composed 330 x 80 panel, DrawAll, HitTest.
add_executable(tree_bench "${CMAKE_CURRENT_LIST_DIR}/TreeBench.cpp")
target_link_libraries(tree_bench PRIVATE morvenia_tree benchmark::benchmark_main)
