# The window layer: text, rectangle copies, image-list pictures, JPEG loading, PaintTo.
add_executable(platform_bench "${CMAKE_CURRENT_LIST_DIR}/PlatformBench.cpp"
  "${PROJECT_SOURCE_DIR}/tests/gui/PictureFiles.cpp")
target_include_directories(platform_bench PRIVATE "${PROJECT_SOURCE_DIR}/tests")
target_link_libraries(platform_bench PRIVATE morvenia_gui JPEG::JPEG benchmark::benchmark_main)
