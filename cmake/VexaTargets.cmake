# Helpers shared by every target: warnings, and one static library per folder.

function(vexa_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wold-style-cast -Wcast-align -Woverloaded-virtual
                                           -Wimplicit-fallthrough)
  # GCC 12 at -O3 warns that appending to a std::string built from a literal may overlap itself,
  # a false alarm of its own (the same code is quiet at -O2 and in GCC 13).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(VEXA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# vexa_library(NAME name DIR dir DEPS deps...): a static library of every .cpp in DIR.
function(vexa_library)
  cmake_parse_arguments(ARG "" "NAME;DIR" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  add_library(${ARG_NAME} STATIC ${srcs})
  target_include_directories(${ARG_NAME} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS})
  vexa_warnings(${ARG_NAME})
endfunction()

# vexa_test(NAME name DIR dir DEPS deps...): one GoogleTest executable of every .cpp in DIR.
function(vexa_test)
  cmake_parse_arguments(ARG "" "NAME;DIR" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${ARG_NAME} ${srcs})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} test_support GTest::gtest GTest::gmock
                                            GTest::gtest_main)
  vexa_warnings(${ARG_NAME})
  set_target_properties(${ARG_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${ARG_NAME} DISCOVERY_TIMEOUT 60)
endfunction()

# vexa_layer_check(TARGET target ROOT root FOLDER folder LAYERS layers...): a build step of
# `target` that fails when a file of ROOT/FOLDER includes a header of a folder that stands above
# FOLDER in LAYERS (bottom first). It runs again whenever a file of the folder changes.
function(vexa_layer_check)
  cmake_parse_arguments(ARG "" "TARGET;ROOT;FOLDER" "LAYERS" ${ARGN})
  list(GET ARG_LAYERS 0 lowest)
  file(GLOB files CONFIGURE_DEPENDS ${ARG_ROOT}/${ARG_FOLDER}/*.h ${ARG_ROOT}/${ARG_FOLDER}/*.cpp)
  if(ARG_FOLDER STREQUAL lowest)
    file(GLOB top_files CONFIGURE_DEPENDS ${ARG_ROOT}/*.h ${ARG_ROOT}/*.cpp)
    list(APPEND files ${top_files})
  endif()
  string(REPLACE ";" "," layers_csv "${ARG_LAYERS}")
  set(script ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/layers/${ARG_FOLDER}.checked)
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/layers)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DROOT=${ARG_ROOT} -DLAYERS=${layers_csv} -DFOLDER=${ARG_FOLDER}
            -DSTAMP=${stamp} -P ${script}
    DEPENDS ${files} ${script}
    COMMENT "Checking that ${ARG_FOLDER} includes no folder above it"
    VERBATIM)
  add_custom_target(${ARG_TARGET}_layer_check DEPENDS ${stamp})
  add_dependencies(${ARG_TARGET} ${ARG_TARGET}_layer_check)
endfunction()
