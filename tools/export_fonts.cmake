# Writes every set as a FIGfont, kaligron-NAME.flf for the font source fonts/NN-NAME.txt, with
# the program's own --export-font. Run by the build from the folder of the datafile, which the
# program then takes before any other:
#   cmake -DKALIGRON=<program> -DFONTS=<folder> -DOUT=<folder> -P tools/export_fonts.cmake
file(GLOB sources "${FONTS}/[0-9][0-9]-*.txt")
list(SORT sources)
file(MAKE_DIRECTORY "${OUT}")
foreach(source IN LISTS sources)
  get_filename_component(base "${source}" NAME_WE)
  string(SUBSTRING "${base}" 0 2 number)
  string(SUBSTRING "${base}" 3 -1 name)
  set(font "${OUT}/kaligron-${name}.flf")
  execute_process(
    COMMAND "${KALIGRON}" --export-font ${number}
    OUTPUT_FILE "${font}.new"
    ERROR_VARIABLE complaint
    RESULT_VARIABLE status)
  # A set that FIGlet would draw otherwise than Kaligron is no font to install.
  if(NOT status EQUAL 0 OR NOT complaint STREQUAL "")
    file(REMOVE "${font}.new")
    message(FATAL_ERROR "set ${number} (${name}): status ${status}\n${complaint}")
  endif()
  file(RENAME "${font}.new" "${font}")
endforeach()
