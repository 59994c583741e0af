# Fails when a file of one folder of the station includes a header of a folder that stands above
# it in the layer order, or of a folder that has no place in that order. Run as a build step of
# each folder's library, and by its own test:
#
#   cmake -DROOT=<src/vexa> -DLAYERS=<bottom,...,top> -DFOLDER=<folder> [-DPREFIX=vexa]
#         [-DSTAMP=<file written when the folder passes>] -P CheckLayers.cmake
#
# Includes are read as they are written, "PREFIX/folder/File.h"; a file right under ROOT
# ("PREFIX/Station.h") stands with the lowest folder, and the lowest folder's check reads those
# files too.
cmake_minimum_required(VERSION 3.25)

foreach(required ROOT LAYERS FOLDER)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "CheckLayers.cmake needs -D${required}=...")
  endif()
endforeach()
if(NOT DEFINED PREFIX)
  set(PREFIX vexa)
endif()
# The order comes comma-separated: a semicolon would split the build step's command line.
string(REPLACE "," ";" layers "${LAYERS}")
list(GET layers 0 lowest)
list(FIND layers "${FOLDER}" own_rank)
if(own_rank LESS 0)
  message(FATAL_ERROR "${ROOT}/${FOLDER} has no place in the layer order (${LAYERS})")
endif()

file(GLOB files "${ROOT}/${FOLDER}/*.h" "${ROOT}/${FOLDER}/*.cpp")
if(FOLDER STREQUAL lowest)
  file(GLOB top_files "${ROOT}/*.h" "${ROOT}/*.cpp")
  list(APPEND files ${top_files})
endif()
list(SORT files)

set(faults "")
foreach(file IN LISTS files)
  file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"${PREFIX}/[^\"]+\"")
  foreach(line IN LISTS includes)
    string(REGEX MATCH "\"(${PREFIX}/[^\"]+)\"" quoted "${line}")
    set(header "${CMAKE_MATCH_1}")
    string(REGEX MATCH "^${PREFIX}/([^/]+)/" in_folder "${header}")
    if(in_folder)
      set(folder "${CMAKE_MATCH_1}")
    else()
      set(folder "${lowest}")
    endif()
    list(FIND layers "${folder}" rank)
    file(RELATIVE_PATH shown "${ROOT}" "${file}")
    if(rank LESS 0)
      string(APPEND faults "\n  ${shown} includes \"${header}\": ${folder} has no place in the "
             "layer order")
    elseif(rank GREATER own_rank)
      string(APPEND faults "\n  ${shown} includes \"${header}\": ${folder} stands above "
             "${FOLDER}")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "An include runs back up the layers (bottom first: ${LAYERS}):"
                      "${faults}\nMove what is needed down, or the file up.")
endif()
if(DEFINED STAMP)
  file(TOUCH "${STAMP}")
endif()
