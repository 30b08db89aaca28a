# Puts the site together (cmake -P, after each link): the page, told the
# module's size for its progress bar; its script, style and icons; Qt's loader
# and the module; the help documents; and beside each file, the same
# compressed as a host may send it (.gz, .br).
#   -DSOURCE=web/ -DBINARY=<the program's build folder> -DDOCUMENTS=<list>
#   -DICONS=<folder with 32.png and 180.png> -DSITE=<folder>
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE})
file(SIZE ${BINARY}/tallisk.wasm WASM_BYTES)
configure_file(${SOURCE}/index.html ${SITE}/index.html @ONLY)
file(COPY ${SOURCE}/page.js ${SOURCE}/page.css ${BINARY}/tallisk.js ${BINARY}/tallisk.wasm
     ${BINARY}/qtloader.js ${DOCUMENTS} DESTINATION ${SITE})
foreach(size 32 180)
  file(COPY_FILE ${ICONS}/${size}.png ${SITE}/tallisk-${size}.png)
endforeach()
file(GLOB files ${SITE}/*)
foreach(file IN LISTS files)
  execute_process(COMMAND gzip -9 -n -k -f ${file} COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND brotli -q 11 -k -f ${file} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
