# Start-up reading of the data files: the database loaded and scanned, the settings file read.
add_executable(data_bench "${CMAKE_CURRENT_LIST_DIR}/DataBench.cpp")
set_target_properties(data_bench PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
target_include_directories(data_bench PRIVATE "${PROJECT_SOURCE_DIR}/tests")
target_compile_definitions(data_bench PRIVATE MORVENIA_GAME_DIR="${MORVENIA_GAME_DIR}")
target_link_libraries(data_bench PRIVATE morvenia_data benchmark::benchmark_main)
