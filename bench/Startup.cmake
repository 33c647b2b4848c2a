# Start-up to the first complete frame: the game beside a bare Qt window with a menu bar.
# Both programs quit as soon as their window is active and its first frame is painted;
# bench/startup-compare.sh times them side by side with hyperfine.
add_executable(startup_game StartupGame.cpp)
target_link_libraries(startup_game PRIVATE morvenia_app)
add_executable(startup_bare_qt StartupBareQt.cpp)
target_link_libraries(startup_bare_qt PRIVATE Qt6::Widgets)

# The longest hold of the window's thread at start-up, beside a large record (bench/startup-stalls.sh).
add_executable(startup_stalls StartupStalls.cpp)
target_link_libraries(startup_stalls PRIVATE morvenia_app morvenia_learning Qt6::Core)
