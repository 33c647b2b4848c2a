# The sound player: SDL2 audio only, no Qt. SDL is loaded at run time, so only its headers are used
# here.
morvenia_plain_library(morvenia_platform_sound SoundPlayer.cpp)
target_link_libraries(morvenia_platform_sound PUBLIC morvenia_platform_text PRIVATE ${CMAKE_DL_LIBS} Threads::Threads)
target_include_directories(morvenia_platform_sound PRIVATE $<TARGET_PROPERTY:SDL2::SDL2,INTERFACE_INCLUDE_DIRECTORIES>)
