# A folder is a library, and its ui/ subfolder a second one. Only the second links Qt Widgets, so the
# compiler keeps rules and widgets apart.

# Headers that nearly every file of a kind includes are compiled once, in a target of their own.
function(selvanix_precompiled_headers name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "HEADERS;LINKS")
  file(CONFIGURE OUTPUT ${name}.cpp CONTENT "")
  add_library(${name} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  target_link_libraries(${name} PRIVATE ${arg_LINKS})
  target_precompile_headers(${name} PRIVATE ${arg_HEADERS})
endfunction()

set(SELVANIX_CORE_HEADERS <algorithm> <array> <chrono> <functional> <memory> <optional> <vector>
                          <QDateTime> <QDir> <QObject> <QStringList> <QVariant>)
set(SELVANIX_UI_HEADERS ${SELVANIX_CORE_HEADERS} <QApplication> <QBoxLayout> <QComboBox> <QDialog> <QLabel>
                        <QLineEdit> <QMainWindow> <QPainter> <QPushButton>)
selvanix_precompiled_headers(core_headers HEADERS ${SELVANIX_CORE_HEADERS} LINKS Qt6::Core)
selvanix_precompiled_headers(ui_headers HEADERS ${SELVANIX_UI_HEADERS} LINKS Qt6::Widgets)

function(_selvanix_folder_library name folder headers)
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.h ${folder}/*.cpp ${folder}/*.qrc)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARGN})
  target_precompile_headers(${name} REUSE_FROM ${headers})

  # Without a list to depend on, moc would not notice a header that is new since the last build.
  file(CONFIGURE OUTPUT ${name}_sources.txt CONTENT "${sources}")
  set_target_properties(${name} PROPERTIES AUTOGEN_TARGET_DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${name}_sources.txt)
endfunction()

# selvanix_library(<name> [<library>...]): the current folder, without its main.cpp.
function(selvanix_library name)
  _selvanix_folder_library(${name} ${CMAKE_CURRENT_SOURCE_DIR} core_headers Qt6::Core ${ARGN})
endfunction()

# selvanix_ui_library(<name> [<library>...]): the current folder's ui/, as <name>_ui.
function(selvanix_ui_library name)
  _selvanix_folder_library(${name}_ui ${CMAKE_CURRENT_SOURCE_DIR}/ui ui_headers ${name} Qt6::Widgets ${ARGN})
endfunction()

# selvanix_program(<name> <library>...): the current folder's main.cpp. The programs find each other by
# lying side by side, in the build tree as in the program folder.
function(selvanix_program name)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/version_stamp.cpp.in version_stamp.cpp)
  add_executable(${name} WIN32 main.cpp ${CMAKE_CURRENT_BINARY_DIR}/version_stamp.cpp)
  target_link_libraries(${name} PRIVATE ${ARGN})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
  install(TARGETS ${name} RUNTIME DESTINATION .)
endfunction()
