# The progress window with 20 columns, 400 cards and a year of days: its first frame, and a hover
# over the tree and the grid.
add_executable(progress_bench "${CMAKE_CURRENT_LIST_DIR}/ProgressBench.cpp")
target_link_libraries(progress_bench PRIVATE morvenia_review benchmark::benchmark_main)
