# Precompiled headers: the standard library and Qt headers that most sources
# include (and GoogleTest for the test programs) are compiled once per build
# and reused by every target instead of being read again by every unit.
#
# GCC takes a precompiled header only where every macro defined when it was
# made is defined the same way, so each header is made by a target of its
# own that carries only the definitions all its users have: morva_pch (the
# Qt modules of morva_platform) for the libraries and programs, and
# morva_pch_tests (those plus Qt Test and GoogleTest, made in tests/ where Qt
# Test's folder definitions match) for the test programs.
set(MORVA_PCH_HEADERS
    <algorithm> <functional> <map> <memory> <stdexcept> <vector>
    <QByteArray> <QCoreApplication> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList>
    <QMap> <QObject> <QRegularExpression> <QSet> <QString> <QStringList> <QTemporaryDir> <QTextStream>
    <QVariant> <QSqlDatabase> <QSqlError> <QSqlQuery>
    <QApplication> <QComboBox> <QDialog> <QLabel> <QLineEdit> <QPushButton> <QWidget>)
set(MORVA_PCH_LINKS Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql Qt6::PrintSupport Qt6::Network)
if(TARGET QuaZip::QuaZip)
  list(APPEND MORVA_PCH_LINKS QuaZip::QuaZip)
endif()

# morva_pch_target(<name> LINKS <targets>... HEADERS <headers>...)
# A library of no code of its own that makes a precompiled header of
# <headers> with the definitions and include folders of <targets>.
function(morva_pch_target name)
  cmake_parse_arguments(ARG "" "" "LINKS;HEADERS" ${ARGN})
  add_library(${name} STATIC "${PROJECT_SOURCE_DIR}/cmake/empty.cpp")
  set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF UNITY_BUILD OFF)
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

# morva_precompiled_headers(<folder>)
# Gives every library and program defined in <folder> and below the header
# of morva_pch (test programs: of morva_pch_tests), so that a new target
# needs no CMake edit.
function(morva_precompiled_headers folder)
  get_property(_targets DIRECTORY "${folder}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(_target IN LISTS _targets)
    get_target_property(_type ${_target} TYPE)
    # Left out: the header makers; morva_forms, below morva_platform (the
    # resources); the two that force the trees' paths header in first.
    if(NOT _type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$"
       OR _target MATCHES "^(morva_pch|morva_pch_tests|morva_forms|morva_dbscript|morva_testsupport)$")
      continue()
    endif()
    # Left out too: programs of their own outside the libraries (the .xls
    # reader links Qt Core only, so the header's Qt modules are not there).
    get_target_property(_libraries ${_target} LINK_LIBRARIES)
    if(NOT _libraries MATCHES "(^|;)morva_")
      continue()
    endif()
    # Left out too: the fuzz targets linked with libFuzzer, compiled with
    # coverage options the header was made without (clang refuses a header
    # made with other sanitizer features).
    get_target_property(_options ${_target} COMPILE_OPTIONS)
    if(_options MATCHES "(^|;)-fsanitize=fuzzer(;|$)")
      continue()
    endif()
    if(TARGET morva_pch_tests AND morva_testsupport IN_LIST _libraries)
      target_precompile_headers(${_target} REUSE_FROM morva_pch_tests)
    else()
      target_precompile_headers(${_target} REUSE_FROM morva_pch)
    endif()
  endforeach()
  get_property(_subfolders DIRECTORY "${folder}" PROPERTY SUBDIRECTORIES)
  foreach(_subfolder IN LISTS _subfolders)
    morva_precompiled_headers("${_subfolder}")
  endforeach()
endfunction()
