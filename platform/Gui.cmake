# What the windows share beneath them, on Qt Widgets: the game's text and fonts on Qt, the
# game's pictures (BMP by our decoder, JPEG by libjpeg) and the widgets that show them, the error
# box, modal dialogs, screen readers' view of drawn widgets, the keys of the game's controls and
# the pauses. Included from platform/CMakeLists.txt.
morvenia_qt_library(morvenia_platform
  QtText.cpp
  Pictures.cpp
  JpegPicture.cpp
  Accessible.cpp
  ErrorBox.cpp
  ModalDialog.cpp
  PictureView.cpp
  PlayerInput.cpp
  Pause.cpp)
target_link_libraries(morvenia_platform
  PUBLIC morvenia_platform_text Qt6::Widgets
  PRIVATE JPEG::JPEG)
