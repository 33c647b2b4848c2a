# cmake -DSOURCE_DIR=... -DTARGET_DIR=... -P CopyData.cmake
# Player files (settings, high scores) are copied only when the run folder has none yet.
file(MAKE_DIRECTORY "${TARGET_DIR}")
file(GLOB files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
foreach(f ${files})
  string(TOLOWER "${f}" lower)
  if(lower STREQUAL "options.cfg" OR lower STREQUAL "hiscore.txt")
    if(NOT EXISTS "${TARGET_DIR}/${f}")
      file(COPY "${SOURCE_DIR}/${f}" DESTINATION "${TARGET_DIR}")
    endif()
  else()
    file(COPY "${SOURCE_DIR}/${f}" DESTINATION "${TARGET_DIR}")
  endif()
endforeach()
