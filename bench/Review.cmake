# The review window of a 156-question game: its first frame, and a row selected with the tree
# drawn anew.
add_executable(review_bench "${CMAKE_CURRENT_LIST_DIR}/ReviewBench.cpp")
target_link_libraries(review_bench PRIVATE morvenia_review benchmark::benchmark_main)
