# Tests of the window layer: real surfaces and widgets under QT_QPA_PLATFORM=offscreen.
morvenia_test(platform_gui_tests QT
  SOURCES GuiTestMain.cpp PictureFiles.cpp GraphicsTest.cpp PictureFilesTest.cpp ErrorBoxTest.cpp
  LIBS morvenia_platform JPEG::JPEG Qt6::Test)
