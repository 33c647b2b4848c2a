# The record of answers: one answer written into the file, fresh and beside a million others.
find_package(SQLite3 REQUIRED)
add_executable(learning_bench "${CMAKE_CURRENT_LIST_DIR}/LearningBench.cpp")
set_target_properties(learning_bench PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
target_include_directories(learning_bench PRIVATE "${PROJECT_SOURCE_DIR}/tests")
target_link_libraries(learning_bench PRIVATE morvenia_learning SQLite::SQLite3 benchmark::benchmark_main)

# A year's record over the game's own database, to play and look at (not a benchmark).
add_executable(year_record "${CMAKE_CURRENT_LIST_DIR}/YearRecord.cpp")
set_target_properties(year_record PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
target_include_directories(year_record PRIVATE "${PROJECT_SOURCE_DIR}/tests")
target_link_libraries(year_record PRIVATE morvenia_learning morvenia_data SQLite::SQLite3)
