# The program for the browser, included from app/CMakeLists.txt when building
# with emscripten: links what Qt for WebAssembly needs, embeds the fonts the
# layout is drawn for, and puts the site together in the build folder's
# app/site/: our page, Qt's loader, the module, the icon, the help documents.

include(${PROJECT_SOURCE_DIR}/web/link-options.cmake)
target_link_options(tallisk PRIVATE ${TALLISK_WEB_LINK_OPTIONS})

# Liberation Sans and Serif stand in for Arial and Times New Roman, as on the
# desktop; the browser has no fonts of its own for Qt to find. Each is cut
# down (pyftsubset, from Debian's fonttools) to Latin-1, the general
# punctuation and the euro sign: every text of the program and what a student
# types; anything else is drawn in Qt's own font. Whole, the four fonts made
# the module a seventh larger than the floor's (scripts/check-web bench).
set(TALLISK_FONT_DIR /usr/share/fonts/truetype/liberation CACHE PATH "Where fonts-liberation put its fonts")
find_program(PYFTSUBSET pyftsubset REQUIRED)
set(web_fonts)
foreach(face Sans-Regular Sans-Bold Serif-Regular Serif-Bold)
  set(font ${TALLISK_FONT_DIR}/Liberation${face}.ttf)
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "${font} is missing: install fonts-liberation")
  endif()
  set(subset ${CMAKE_CURRENT_BINARY_DIR}/fonts/Liberation${face}.ttf)
  add_custom_command(OUTPUT ${subset}
    COMMAND ${PYFTSUBSET} ${font} --unicodes=U+0020-007E,U+00A0-00FF,U+2010-2027,U+20AC
            --layout-features=* --output-file=${subset}
    DEPENDS ${font} VERBATIM)
  set_source_files_properties(${subset} PROPERTIES QT_RESOURCE_ALIAS Liberation${face}.ttf)
  list(APPEND web_fonts ${subset})
endforeach()
qt_add_resources(tallisk web_fonts PREFIX /fonts FILES ${web_fonts})

# Qt's wasm platform plugin and the JPEG plugin (the splash's picture), which
# Debian's Qt would otherwise leave out of a static program, and the loader
# and module files. No other image format is ever read.
qt_import_plugins(tallisk EXCLUDE Qt6::QGifPlugin Qt6::QICOPlugin)
qt_finalize_target(tallisk)

set(site ${CMAKE_CURRENT_BINARY_DIR}/site)
# The site is put together again after each link and after any change to the
# page, so a change to the page alone needs no link.
set(TALLISK_WEB_ICONS "" CACHE PATH "The page's and the manifest's icons, as scripts/program-icon draws them")
set(site_sources ${PROJECT_SOURCE_DIR}/web/index.html ${PROJECT_SOURCE_DIR}/web/page.js
    ${PROJECT_SOURCE_DIR}/web/page.css ${PROJECT_SOURCE_DIR}/web/tallisk.webmanifest
    ${PROJECT_SOURCE_DIR}/web/service-worker.js ${PROJECT_SOURCE_DIR}/web/make-site.cmake)
foreach(size 32 180 192 512)
  if(NOT EXISTS ${TALLISK_WEB_ICONS}/${size}.png)
    message(FATAL_ERROR "TALLISK_WEB_ICONS (${TALLISK_WEB_ICONS}) lacks ${size}.png: see scripts/web-build")
  endif()
  list(APPEND site_sources ${TALLISK_WEB_ICONS}/${size}.png)
endforeach()
add_custom_command(OUTPUT ${site}/index.html
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/web -DBINARY=${CMAKE_CURRENT_BINARY_DIR}
          "-DDOCUMENTS=${TALLISK_HELP_DOCUMENTS}" -DVERSION=${PROJECT_VERSION} -DICONS=${TALLISK_WEB_ICONS} -DSITE=${site}
          -P ${PROJECT_SOURCE_DIR}/web/make-site.cmake
  DEPENDS tallisk ${site_sources} ${TALLISK_HELP_DOCUMENTS}
  VERBATIM)
add_custom_target(tallisk_site ALL DEPENDS ${site}/index.html)

# The site's walks in real browsers, one a browser, labelled "browser"
# (web/check/walk.sh). scripts/check-web readies what they need in check/
# (the walk with its npm package, and the second site, next/site, for the
# update check) and runs them.
set(check ${CMAKE_BINARY_DIR}/check)
foreach(browser chrome firefox webkit)
  add_test(NAME walk_${browser}
           COMMAND bash ${PROJECT_SOURCE_DIR}/web/check/walk.sh ${browser} ${site} ${check}/next/site ${check})
  set_tests_properties(walk_${browser} PROPERTIES LABELS browser)
endforeach()

# What a blind student hears of the site: Orca itself reading it in Firefox
# ESR and in Chromium, driven by real keys, as e2e/orca_test.sh reads the
# desktop program (the same walk, e2e/orca_test.py). Each brings up its own
# display, buses, speech server and site server.
foreach(browser firefox chrome)
  add_test(NAME orca_${browser} COMMAND bash ${PROJECT_SOURCE_DIR}/e2e/orca_test.sh ${browser} ${site})
  set_tests_properties(orca_${browser} PROPERTIES LABELS browser TIMEOUT 300)
endforeach()
