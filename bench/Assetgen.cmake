# The artwork generator's run, which every clean build pays: the whole generation, and the
# key-colour conversion every keyed picture goes through.
add_executable(assetgen_bench "${CMAKE_CURRENT_LIST_DIR}/AssetgenBench.cpp")
set_target_properties(assetgen_bench PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
target_include_directories(assetgen_bench PRIVATE "${PROJECT_SOURCE_DIR}/tests")
target_link_libraries(assetgen_bench PRIVATE morvenia_assetgen_core benchmark::benchmark_main)
