# The version is written once, in project(VERSION); what is built takes it
# from there. The two release histories keep their own record, each in its
# own format, and the documents and tests name it in full: this test fails
# when any of them speaks of another version.
#   - Debian's changelog: the upstream part of its newest entry;
#   - the AppStream metainfo: its newest release (each release has its date);
#   - every "Tallisk X.Y", "tallisk-X.Y" or "tallisk_X.Y" in the tree (the
#     zip's, the installer's and the package's names, the window titles that
#     the tests look for).
#
#   cmake -DSOURCE=<the source tree> -DVERSION=<project(VERSION)> -P version_test.cmake

cmake_minimum_required(VERSION 3.25)
set(drift)

file(STRINGS ${SOURCE}/debian/changelog entry LIMIT_COUNT 1)
if(NOT entry MATCHES "^tallisk \\(([0-9.]+)-[^)]+\\)")
  list(APPEND drift "debian/changelog: no version in its first line: ${entry}")
elseif(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  list(APPEND drift "debian/changelog: the newest entry is ${CMAKE_MATCH_1}")
endif()

set(metainfo app/io.github.tallisk.Tallisk.metainfo.xml)
file(STRINGS ${SOURCE}/${metainfo} release REGEX "<release " LIMIT_COUNT 1)
if(NOT release MATCHES "version=\"([^\"]+)\"")
  list(APPEND drift "${metainfo}: no release")
elseif(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  list(APPEND drift "${metainfo}: the newest release is ${CMAKE_MATCH_1}")
endif()

# The tree less the build folders (a package builds in obj-*), what git keeps
# to itself and the npm packages, and the pictures.
file(GLOB tops RELATIVE ${SOURCE} ${SOURCE}/*)
set(files)
foreach(top IN LISTS tops)
  if(top MATCHES "^(build|obj-|\\.)")
    continue()
  endif()
  if(IS_DIRECTORY ${SOURCE}/${top})
    file(GLOB_RECURSE found RELATIVE ${SOURCE} ${SOURCE}/${top}/*)
    list(FILTER found EXCLUDE REGEX "(^|/)node_modules/|\\.(png|jpg)$")
    list(APPEND files ${found})
  else()
    list(APPEND files ${top})
  endif()
endforeach()

string(REPLACE "." "\\." version_pattern "${VERSION}")
foreach(file IN LISTS files)
  file(STRINGS ${SOURCE}/${file} lines REGEX "[Tt]allisk[ _-][0-9]+\\.[0-9]+")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "[Tt]allisk[ _-]${version_pattern}([^.0-9]|$)" "" rest "${line}")
    if(rest MATCHES "[Tt]allisk[ _-][0-9]+\\.[0-9]+")
      string(STRIP "${line}" line)
      list(APPEND drift "${file}: ${line}")
    endif()
  endforeach()
endforeach()

list(LENGTH files count)
if(drift)
  list(JOIN drift "\n  " drift)
  message(FATAL_ERROR "Not version ${VERSION}:\n  ${drift}")
endif()
message(STATUS "Version ${VERSION} throughout: the changelog, the metainfo and ${count} files")
