# Picture loading as start-up and the intro do it: image-list BMPs, an intro frame, the JPEG
# background (loaded and drawn once).
add_executable(picture_loading_bench "${CMAKE_CURRENT_LIST_DIR}/PictureLoadingBench.cpp"
  "${PROJECT_SOURCE_DIR}/tests/gui/PictureFiles.cpp")
target_include_directories(picture_loading_bench PRIVATE "${PROJECT_SOURCE_DIR}/tests")
target_link_libraries(picture_loading_bench PRIVATE morvenia_tree morvenia_gui JPEG::JPEG benchmark::benchmark_main)
