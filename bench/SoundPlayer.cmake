# The sound request the game clock makes every second: path lookup and cache hit, on the UI thread.
add_executable(sound_player_bench "${CMAKE_CURRENT_LIST_DIR}/SoundPlayerBench.cpp")
set_target_properties(sound_player_bench PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
target_include_directories(sound_player_bench PRIVATE "${PROJECT_SOURCE_DIR}/tests")
target_link_libraries(sound_player_bench PRIVATE morvenia_platform_sound benchmark::benchmark_main)
