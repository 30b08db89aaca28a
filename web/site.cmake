# The program for the browser, included from app/CMakeLists.txt when building
# with emscripten: links what Qt for WebAssembly needs, embeds the fonts the
# layout is drawn for, and puts the site together in the build folder's
# app/site/: our page, Qt's loader, the module, the icon, the help documents.

# The modal message boxes run their own event loop (exec()), which the browser
# allows only when the stack can be unwound: Asyncify.
target_link_options(tallisk PRIVATE -sASYNCIFY -Os -sDYNAMIC_EXECUTION=0)

# Liberation Sans and Serif stand in for Arial and Times New Roman, as on the
# desktop; the browser has no fonts of its own for Qt to find.
set(TALLISK_FONT_DIR /usr/share/fonts/truetype/liberation CACHE PATH "Where fonts-liberation put its fonts")
set(web_fonts)
foreach(face Sans-Regular Sans-Bold Serif-Regular Serif-Bold)
  set(font ${TALLISK_FONT_DIR}/Liberation${face}.ttf)
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "${font} is missing: install fonts-liberation")
  endif()
  set_source_files_properties(${font} PROPERTIES QT_RESOURCE_ALIAS Liberation${face}.ttf)
  list(APPEND web_fonts ${font})
endforeach()
qt_add_resources(tallisk web_fonts PREFIX /fonts FILES ${web_fonts})

# Qt's wasm platform plugin and the image plugins, which Debian's Qt would
# otherwise leave out of a static program, and the loader and module files.
qt_finalize_target(tallisk)

set(site ${CMAKE_CURRENT_BINARY_DIR}/site)
# The site is put together again after each link and after any change to the
# page, so a change to the page alone needs no link.
set(site_sources ${PROJECT_SOURCE_DIR}/web/index.html ${PROJECT_SOURCE_DIR}/web/page.js
    ${PROJECT_SOURCE_DIR}/web/page.css ${PROJECT_SOURCE_DIR}/web/tallisk.svg ${PROJECT_SOURCE_DIR}/web/make-site.cmake)
add_custom_command(OUTPUT ${site}/index.html
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/web -DBINARY=${CMAKE_CURRENT_BINARY_DIR}
          "-DDOCUMENTS=${TALLISK_HELP_DOCUMENTS}" -DSITE=${site} -P ${PROJECT_SOURCE_DIR}/web/make-site.cmake
  DEPENDS tallisk ${site_sources} ${TALLISK_HELP_DOCUMENTS}
  VERBATIM)
add_custom_target(tallisk_site ALL DEPENDS ${site}/index.html)
