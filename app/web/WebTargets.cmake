# The WebAssembly programs (the web preset, see scripts/build-web.sh), all from app/main.cpp:
#   build/web/index.html + archery-runner.{js,wasm,data}  the site, content preloaded
#   build/web/playable.html                                the single-file playable ad
#   build/web/node/archery-runner.js                       the headless program for Node
set(WEB_DIR ${PROJECT_SOURCE_DIR}/app/web)
# SDL's browser audio calls emscripten's autoResumeAudioContext, which starts the sound at the
# first touch, click or key (browsers keep it muted until then), and dynCall; they are named in
# a file because a $ does not survive the build tool's quoting.
# EXIT_RUNTIME: the end of a run (std::exit once its levels are done) reaches the page's onExit.
set(WEB_COMMON_LINK -sALLOW_MEMORY_GROWTH=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sEXIT_RUNTIME=1
    -sEXPORTED_RUNTIME_METHODS=[callMain] -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${WEB_DIR}/library-functions.json)
file(GLOB_RECURSE CONTENT_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)

# The UI's font goes in the package, at the path the desktop reads it from, cut down to the
# characters the game's texts use (Latin, its punctuation): 40 KB instead of 750.
set(DESKTOP_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(WEB_FONT ${PROJECT_BINARY_DIR}/font/DejaVuSans.ttf)
find_program(PYFTSUBSET pyftsubset REQUIRED)
add_custom_command(OUTPUT ${WEB_FONT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/font
  COMMAND ${PYFTSUBSET} ${DESKTOP_FONT} --unicodes=U+0020-007E,U+00A0-00FF,U+2010-2027 --output-file=${WEB_FONT}
  DEPENDS ${DESKTOP_FONT} COMMENT "Cutting the font down for the browser" VERBATIM)
add_custom_target(web-font DEPENDS ${WEB_FONT})
set(WEB_PACKAGE "${PROJECT_SOURCE_DIR}/content@/content" "${WEB_FONT}@${DESKTOP_FONT}")

# The site.
target_compile_definitions(archery-runner PRIVATE ARCHERY_CONTENT_DIR="/content")
list(TRANSFORM WEB_PACKAGE PREPEND --preload-file= OUTPUT_VARIABLE WEB_PRELOAD)
target_link_options(archery-runner PRIVATE ${WEB_COMMON_LINK} -sENVIRONMENT=web -lidbfs.js ${WEB_PRELOAD})
add_dependencies(archery-runner web-font)
set_target_properties(archery-runner PROPERTIES SUFFIX ".js" LINK_DEPENDS "${CONTENT_FILES};${WEB_FONT}")
foreach(file index.html page.css page.js service-worker.js manifest.webmanifest icon-192.png icon-512.png)
  configure_file(${WEB_DIR}/${file} ${PROJECT_BINARY_DIR}/${file} COPYONLY)
endforeach()

# The playable ad: code, data and sounds in one page, the page's own script and style inlined.
set(ARCHERY_STORE_URL "https://example.com/archery-runner" CACHE STRING "Where the playable ad's call to action leads")
set(ARCHERY_PLAYABLE_LEVELS 2 CACHE STRING "Levels the playable ad plays before its end card")
file(READ ${WEB_DIR}/page.css PAGE_CSS)
file(READ ${WEB_DIR}/page.js PAGE_JS)
configure_file(${WEB_DIR}/playable.html ${PROJECT_BINARY_DIR}/playable-shell.html @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${WEB_DIR}/page.css ${WEB_DIR}/page.js)
add_executable(archery-playable app/main.cpp)
target_link_libraries(archery-playable PRIVATE archery_app archery_warnings)
target_compile_definitions(archery-playable PRIVATE ARCHERY_CONTENT_DIR="/content")
list(TRANSFORM WEB_PACKAGE PREPEND --embed-file= OUTPUT_VARIABLE WEB_EMBED)
target_link_options(archery-playable PRIVATE ${WEB_COMMON_LINK} -sENVIRONMENT=web -Oz ${WEB_EMBED})
add_dependencies(archery-playable web-font)
set_target_properties(archery-playable PROPERTIES OUTPUT_NAME playable SUFFIX ".js"
                      RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/playable-parts LINK_DEPENDS
                      "${CONTENT_FILES};${WEB_FONT};${PROJECT_BINARY_DIR}/playable-shell.html;${WEB_DIR}/make-playable.js")
find_program(NODE node REQUIRED)
add_custom_command(TARGET archery-playable POST_BUILD
  COMMAND ${NODE} ${WEB_DIR}/make-playable.js ${PROJECT_BINARY_DIR}/playable-shell.html
          ${PROJECT_BINARY_DIR}/playable-parts/playable.js ${PROJECT_BINARY_DIR}/playable-parts/playable.wasm
          ${PROJECT_BINARY_DIR}/playable.html
  VERBATIM)

# Headless in Node: the real file system (for --data-dir, --record and the content folder).
add_executable(archery-runner-node app/main.cpp)
target_link_libraries(archery-runner-node PRIVATE archery_app archery_warnings)
target_compile_definitions(archery-runner-node PRIVATE ARCHERY_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content")
target_link_options(archery-runner-node PRIVATE -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=node -sNODERAWFS=1
                    -sEXIT_RUNTIME=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 --pre-js ${WEB_DIR}/node-prelude.js)
set_target_properties(archery-runner-node PROPERTIES OUTPUT_NAME archery-runner SUFFIX ".js"
                      RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/node LINK_DEPENDS ${WEB_DIR}/node-prelude.js)
