# Gathers the browser build in DIST: the game, the page, the manifest, and a service worker
# that lists every file with a build id made from their contents. The game's licence and the
# font's go beside them, since the page's text is drawn from the font's glyphs.
#   cmake -DSOURCE=<web/> -DBUILD=<folder of railslide.js> -DDIST=<dist/>
#         -DLICENCE=<LICENSE> -DFONT_LICENCE=<LICENSE-DejaVu.txt> -P dist.cmake
file(MAKE_DIRECTORY "${DIST}")
foreach(file index.html storage.js drafts.js page.js page.css a11y.js back.js sound.js)
  file(COPY "${SOURCE}/${file}" DESTINATION "${DIST}")
endforeach()
foreach(file railslide.js railslide.wasm railslide.data)
  file(COPY "${BUILD}/${file}" DESTINATION "${DIST}")
endforeach()
configure_file("${SOURCE}/manifest.webmanifest.in" "${DIST}/manifest.webmanifest" COPYONLY)
foreach(licence "${LICENCE}" "${FONT_LICENCE}")
  if(NOT EXISTS "${licence}")
    message(FATAL_ERROR "dist: the licence ${licence} is missing")
  endif()
  file(COPY "${licence}" DESTINATION "${DIST}")
endforeach()

set(files index.html storage.js drafts.js page.js page.css a11y.js back.js sound.js manifest.webmanifest railslide.js railslide.wasm railslide.data
          icon-32.png icon-192.png icon-512.png icon-maskable-512.png)
set(digest "")
set(listed "'./'")
foreach(file ${files})
  if(NOT EXISTS "${DIST}/${file}")
    message(FATAL_ERROR "dist: ${file} is missing")
  endif()
  file(SHA256 "${DIST}/${file}" hash)
  string(APPEND digest "${file}:${hash};")
  string(APPEND listed ", './${file}'")
endforeach()
# Precompressed beside each file worth it, for a server that sends .gz as it is (see README).
foreach(file index.html storage.js drafts.js page.js page.css a11y.js back.js sound.js manifest.webmanifest railslide.js railslide.wasm railslide.data)
  file(ARCHIVE_CREATE OUTPUT "${DIST}/${file}.gz" PATHS "${DIST}/${file}" FORMAT raw COMPRESSION GZip
       COMPRESSION_LEVEL 9)
endforeach()
string(SHA256 build_id "${digest}")
string(SUBSTRING "${build_id}" 0 16 RAILSLIDE_BUILD_ID)
set(RAILSLIDE_FILES "${listed}")
configure_file("${SOURCE}/sw.js.in" "${DIST}/sw.js" @ONLY)
file(WRITE "${DIST}/build-id.txt" "${RAILSLIDE_BUILD_ID}\n")
