# The intro's first tick (its frames loaded) and its later ones, timed after start-up; run it in
# a copy of the run folder.
add_executable(startup_intro StartupIntro.cpp)
target_link_libraries(startup_intro PRIVATE morvenia_app)
