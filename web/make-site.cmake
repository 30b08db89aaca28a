# Puts the site together (cmake -P, after each link): the page, titled with
# the version and told the module's size for its progress bar; its script, style, icons and manifest
# (which lets a phone keep Tallisk on its home screen); Qt's loader
# and the module; the help documents; and beside each file, the same
# compressed as a host may send it (.gz, .br).
#   -DSOURCE=web/ -DBINARY=<the program's build folder> -DDOCUMENTS=<list> -DVERSION=<the program's>
#   -DICONS=<folder with 32.png, 180.png, 192.png and 512.png> -DSITE=<folder>
#   [-DCOMPRESSED=OFF: no .gz and .br, for a site only a test serves]
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE})
file(SIZE ${BINARY}/tallisk.wasm WASM_BYTES)
file(COPY ${SOURCE}/page.js ${SOURCE}/page.css ${SOURCE}/tallisk.webmanifest ${BINARY}/tallisk.js ${BINARY}/tallisk.wasm
     ${BINARY}/qtloader.js ${DOCUMENTS} DESTINATION ${SITE})
foreach(size 32 180 192 512)
  file(COPY_FILE ${ICONS}/${size}.png ${SITE}/tallisk-${size}.png)
endforeach()

# The page names its script, style, Qt's loader and the module by their
# content (name?v=hash), so that a host may let browsers keep them for good
# and a new page never meets an old module. The page itself, the documents,
# the icons and the manifest keep plain names; the service worker keeps them
# all, under a version made of the whole site.
set(site_files "./")
set(site_hashes)
foreach(name page.js page.css qtloader.js tallisk.js tallisk.wasm)
  file(SHA256 ${SITE}/${name} hash)
  string(SUBSTRING ${hash} 0 16 hash)
  string(MAKE_C_IDENTIFIER ${name} key)
  string(TOUPPER ${key} key)
  set(${key}_URL "${name}?v=${hash}")
  string(APPEND site_files " ${name}?v=${hash}")
  list(APPEND site_hashes ${hash})
endforeach()
file(GLOB plain RELATIVE ${SITE} ${SITE}/*.png ${SITE}/*.txt ${SITE}/*.webmanifest)
list(SORT plain)
foreach(name IN LISTS plain)
  file(SHA256 ${SITE}/${name} hash)
  list(APPEND site_hashes ${hash})
  string(APPEND site_files " ${name}")
endforeach()
configure_file(${SOURCE}/index.html ${SITE}/index.html @ONLY)
file(SHA256 ${SITE}/index.html hash)
list(APPEND site_hashes ${hash})
string(SHA256 SITE_VERSION "${site_hashes}")
string(SUBSTRING ${SITE_VERSION} 0 16 SITE_VERSION)
set(SITE_FILES "${site_files}")
configure_file(${SOURCE}/service-worker.js ${SITE}/service-worker.js @ONLY)
if(DEFINED COMPRESSED AND NOT COMPRESSED)
  return()
endif()
file(GLOB files ${SITE}/*)
foreach(file IN LISTS files)
  execute_process(COMMAND gzip -9 -n -k -f ${file} COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND brotli -q 11 -k -f ${file} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
