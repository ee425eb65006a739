# cmake -DSOURCE=file -DDESTINATION=file -P copy_if_missing.cmake
# Gives a fresh build the shipped installation file; one already there (perhaps with a password
# the installer changed) is left alone.
if(NOT EXISTS "${DESTINATION}")
  file(COPY_FILE "${SOURCE}" "${DESTINATION}")
endif()
