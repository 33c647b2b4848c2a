# The main window's mouse and timer handlers, the item table, the repaint and the background
# capture, on the real window in a copy of the run folder (pauses left out).
add_executable(app_handlers_bench "${CMAKE_CURRENT_LIST_DIR}/AppHandlersBench.cpp")
target_include_directories(app_handlers_bench PRIVATE "${PROJECT_SOURCE_DIR}/tests")
target_compile_definitions(app_handlers_bench PRIVATE MORVENIA_GAME_DIR="${MORVENIA_GAME_DIR}")
target_link_libraries(app_handlers_bench PRIVATE morvenia_app Qt6::Test benchmark::benchmark_main)
