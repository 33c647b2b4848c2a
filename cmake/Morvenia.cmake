# Helpers shared by every folder's CMakeLists.txt.

# morvenia_plain_library(<name> <sources>...): a static library that must build without Qt.
function(morvenia_plain_library name)
  add_library(${name} STATIC ${ARGN})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
endfunction()

# morvenia_qt_library(<name> <sources>...): a static library on Qt Widgets.
function(morvenia_qt_library name)
  add_library(${name} STATIC ${ARGN})
  # Q_OBJECT classes (their tr() gives the texts to translators) need the meta-object compiler.
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
endfunction()

# morvenia_test(<name> SOURCES <files>... LIBS <targets>... [QT] [ONE_PROCESS] [DESK])
# A GoogleTest program registered with CTest. QT marks a test that needs a QApplication:
# it runs offscreen with the dummy audio driver, in its own temporary working folder when it asks.
# The offscreen screen is 800x600; DESK gives it a desktop's 1280x1024 (tests/support/desk.json).
# CTest runs each test of the program on its own, or with ONE_PROCESS the whole program at once
# (for programs whose every test makes its own windows, where a process per test is slow).
function(morvenia_test name)
  cmake_parse_arguments(T "QT;ONE_PROCESS;DESK" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  if(NOT T_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_compile_definitions(${name} PRIVATE
    MORVENIA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    MORVENIA_GAME_DIR="${MORVENIA_GAME_DIR}")
  set(platform "offscreen")
  if(T_DESK)
    set(platform "offscreen:configfile=${PROJECT_SOURCE_DIR}/tests/support/desk.json")
  endif()
  if(T_ONE_PROCESS)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=${platform};SDL_AUDIODRIVER=dummy")
  else()
    gtest_discover_tests(${name}
      DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=${platform};SDL_AUDIODRIVER=dummy")
  endif()
endfunction()
