# Installation, included from app/CMakeLists.txt.
#
#   bin/tallisk                     relative symlink to the executable below
#   libexec/tallisk/tallisk         the executable, with its help documents
#   libexec/tallisk/Instructions.txt  beside it, where the program opens them
#   libexec/tallisk/ReadMe.txt        (from its own directory, /proc/self/exe)
#   share/applications/io.github.tallisk.Tallisk.desktop
#   share/icons/hicolor/NxN/apps/io.github.tallisk.Tallisk.png
#   share/metainfo/io.github.tallisk.Tallisk.metainfo.xml
#   share/man/man1/tallisk.1

set(TALLISK_APP_ID io.github.tallisk.Tallisk)
set(TALLISK_ICON_SIZES 16 32 48 64 128 256)
set(TALLISK_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/tallisk)
set(TALLISK_FULL_PROGRAM_DIR ${CMAKE_INSTALL_FULL_LIBEXECDIR}/tallisk)

# The manual page names the help documents where this prefix puts them.
configure_file(tallisk.1.in ${CMAKE_CURRENT_BINARY_DIR}/tallisk.1 @ONLY)

# The icon theme's pictures, drawn at build time by the program's own icon code.
add_executable(tallisk_icon_tool icon_tool.cpp)
target_link_libraries(tallisk_icon_tool PRIVATE startup)
set(icon_dir ${CMAKE_CURRENT_BINARY_DIR}/icons)
set(icon_files)
foreach(size IN LISTS TALLISK_ICON_SIZES)
  list(APPEND icon_files ${icon_dir}/${size}.png)
endforeach()
add_custom_command(
  OUTPUT ${icon_files}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:tallisk_icon_tool> ${icon_dir} ${TALLISK_ICON_SIZES}
  DEPENDS tallisk_icon_tool
  COMMENT "Drawing the program icon at ${TALLISK_ICON_SIZES} pixels"
  VERBATIM)
add_custom_target(tallisk_icons ALL DEPENDS ${icon_files})

install(TARGETS tallisk RUNTIME DESTINATION ${TALLISK_PROGRAM_DIR})
install(FILES ${TALLISK_HELP_DOCUMENTS} DESTINATION ${TALLISK_PROGRAM_DIR})
install(FILES ${TALLISK_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TALLISK_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/tallisk.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
foreach(size IN LISTS TALLISK_ICON_SIZES)
  install(FILES ${icon_dir}/${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${TALLISK_APP_ID}.png)
endforeach()

# The command in bin is a relative symlink, worked out at install time so that
# it holds for any --prefix and DESTDIR.
string(CONFIGURE [[
  set(bin_dir "@CMAKE_INSTALL_BINDIR@")
  set(program "@TALLISK_PROGRAM_DIR@/tallisk")
  foreach(path bin_dir program)
    if(NOT IS_ABSOLUTE "${${path}}")
      set(${path} "${CMAKE_INSTALL_PREFIX}/${${path}}")
    endif()
  endforeach()
  cmake_path(RELATIVE_PATH program BASE_DIRECTORY "${bin_dir}" OUTPUT_VARIABLE target)
  set(link "$ENV{DESTDIR}${bin_dir}/tallisk")
  message(STATUS "Installing: ${link} -> ${target}")
  file(MAKE_DIRECTORY "$ENV{DESTDIR}${bin_dir}")
  file(CREATE_LINK "${target}" "${link}" SYMBOLIC)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${link}")
]] link_code @ONLY)
install(CODE "${link_code}")

add_test(NAME install_layout
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/install_layout_test.sh ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR}
                 ${TALLISK_APP_ID})
# Needs the desktop's validators (desktop-file-utils, appstream), which a
# package build does without.
set_tests_properties(install_layout PROPERTIES LABELS desktop)
