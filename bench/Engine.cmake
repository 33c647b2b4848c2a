# Question builds on a full-size database: Hard (156 random pairs) and Easy (one column).
add_executable(engine_bench "${CMAKE_CURRENT_LIST_DIR}/EngineBench.cpp")
set_target_properties(engine_bench PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
target_include_directories(engine_bench PRIVATE "${PROJECT_SOURCE_DIR}/tests")
target_compile_definitions(engine_bench PRIVATE MORVENIA_GAME_DIR="${MORVENIA_GAME_DIR}")
target_link_libraries(engine_bench PRIVATE morvenia_engine benchmark::benchmark_main)
