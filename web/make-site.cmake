# Puts the site together (cmake -P, after each link): the page, told the
# module's size for its progress bar; its script, style and icon; Qt's loader
# and the module; the help documents.
#   -DSOURCE=web/ -DBINARY=<the program's build folder> -DDOCUMENTS=<list> -DSITE=<folder>
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE})
file(SIZE ${BINARY}/tallisk.wasm WASM_BYTES)
configure_file(${SOURCE}/index.html ${SITE}/index.html @ONLY)
file(COPY ${SOURCE}/page.js ${SOURCE}/page.css ${SOURCE}/tallisk.svg ${BINARY}/tallisk.js ${BINARY}/tallisk.wasm
     ${BINARY}/qtloader.js ${DOCUMENTS} DESTINATION ${SITE})
