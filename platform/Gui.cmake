# The window layer: the classic drawing, control, form and application classes on Qt Widgets,
# with JPEG decoding by libjpeg. Included from platform/CMakeLists.txt.
morvenia_qt_library(morvenia_platform
  Graphics.cpp
  QtBridge.cpp
  TCanvas.cpp
  TBitmap.cpp
  JpegPicture.cpp
  TComponent.cpp
  TControl.cpp
  Accessible.cpp
  TPaintBox.cpp
  TForm.cpp
  ModalDialog.cpp
  PictureView.cpp
  TApplication.cpp
  Sleep.cpp)
target_link_libraries(morvenia_platform
  PUBLIC morvenia_platform_text Qt6::Widgets
  PRIVATE JPEG::JPEG)
