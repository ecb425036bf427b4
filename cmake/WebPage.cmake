# The browser page: knockabout.js, .wasm and .data beside the page's own files (web/) in one
# folder that any static web server can serve as it is.
set(KA_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the page is put together")
set(KA_WEB_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" CACHE FILEPATH "The font shipped with the assets")
if(NOT EXISTS "${KA_WEB_FONT}")
  message(FATAL_ERROR "no font at ${KA_WEB_FONT} (Debian's fonts-dejavu-core has it)")
endif()

set_target_properties(knockabout PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${KA_WEB_OUT}" SUFFIX ".js")
target_link_options(knockabout PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=ccall,FS
  # What SDL's audio calls from its inline script, which the linker cannot see; from a file, as
  # the names begin with a '$' that the shell would take.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/WebScriptFunctions.txt
  # The game's data at the fixed place the asset roots name, without the pixel-art sources.
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--exclude-file *.px"
  "SHELL:--preload-file ${KA_WEB_FONT}@/assets/fonts/DejaVuSans.ttf"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js")
file(GLOB_RECURSE web_inputs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*" "${CMAKE_SOURCE_DIR}/web/*")
set_property(TARGET knockabout APPEND PROPERTY LINK_DEPENDS ${web_inputs})

# The page's files, and the service worker stamped with a build id so that browsers holding an
# older copy for offline play replace it.
add_custom_command(TARGET knockabout POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/web -DOUT=${KA_WEB_OUT} -P ${CMAKE_SOURCE_DIR}/cmake/WebFiles.cmake
  VERBATIM)
