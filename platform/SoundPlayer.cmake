# The sound player: SDL2 audio only, no Qt.
morvenia_plain_library(morvenia_platform_sound SoundPlayer.cpp)
target_link_libraries(morvenia_platform_sound PUBLIC morvenia_platform_text PRIVATE SDL2::SDL2)
