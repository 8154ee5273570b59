# morva_library(<name> [DEPS <targets>...] [EXCLUDE <subfolders>...]
#               [SEPARATE <globs>...])
# Builds every .cpp/.h/.ui below the calling folder into the static library
# morva_<name>. Sources are globbed so a new file needs no CMake edit.
# EXCLUDE names subfolders that build something else (a loadable module).
# SEPARATE names sources (globs relative to the folder) kept out of the
# unity batches: files made on one pattern (one per state) that define the
# same file-local names on purpose.
function(morva_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE;SEPARATE" ${ARGN})
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp"
       "${CMAKE_CURRENT_SOURCE_DIR}/*.h"
       "${CMAKE_CURRENT_SOURCE_DIR}/*.ui")
  list(FILTER _sources EXCLUDE REGEX "/main\\.cpp$")
  foreach(_folder IN LISTS ARG_EXCLUDE)
    list(FILTER _sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${_folder}/")
  endforeach()
  # A library whose folder holds no source yet still builds.
  set(_stub "${CMAKE_CURRENT_BINARY_DIR}/morva_${name}_stub.cpp")
  if(NOT EXISTS "${_stub}")
    file(WRITE "${_stub}" "// generated: keeps an empty library buildable\n")
  endif()
  add_library(morva_${name} STATIC ${_sources} "${_stub}")
  foreach(_glob IN LISTS ARG_SEPARATE)
    file(GLOB _separate CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${_glob}")
    set_source_files_properties(${_separate} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
  target_include_directories(morva_${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(morva_${name} PUBLIC ${ARG_DEPS})
endfunction()

# morva_test_folder(<name> [LIBS <targets>...] [FIXTURES <fixtures>...]
#                   [COST <seconds>] [TIMEOUT <seconds>])
# Every .cpp below tests/<name>/ goes into one GoogleTest program
# test_<name>; each test case is registered with CTest on its own. The
# test environment (offscreen platform, sanitizer options, source and build
# folders) is set by the test main() and the support library. FIXTURES names
# the CTest fixtures the program's tests use (set up before them). COST is
# what a test of the program takes, about: a parallel run without timings of
# its own starts the costliest tests first, so none of them ends the run alone.
# TIMEOUT is when CTest stops one of its tests (300 seconds unless given).
function(morva_test_folder name)
  cmake_parse_arguments(ARG "" "COST;TIMEOUT" "LIBS;FIXTURES" ${ARGN})
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp"
       "${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.h")
  if(NOT _sources)
    return()
  endif()
  add_executable(test_${name} ${_sources})
  target_link_libraries(test_${name} PRIVATE ${ARG_LIBS} morva_testsupport GTest::gtest)
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set(_properties TIMEOUT ${ARG_TIMEOUT})
  if(ARG_FIXTURES)
    list(APPEND _properties FIXTURES_REQUIRED "${ARG_FIXTURES}")
  endif()
  if(ARG_COST)
    list(APPEND _properties COST ${ARG_COST})
  endif()
  gtest_discover_tests(test_${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${_properties})
endfunction()
