# The sound player against a recording output, and its SDL output on SDL's headless drivers.
morvenia_test(platform_sound_tests
  SOURCES SoundPlayerTest.cpp SoundPlayerSdlTest.cpp
  LIBS morvenia_platform_sound SDL2::SDL2)
