# The libraries of a WebAssembly build: built from Debian's sources by scripts/web-deps into one
# prefix. Imported by hand under the names the native build finds, because the packages' own
# CMake files ask for the native image libraries that the stb-based build never uses.
set(KA_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "Where scripts/web-deps installed the libraries")
if(NOT EXISTS "${KA_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "no web libraries in ${KA_WEB_PREFIX}: run scripts/web-deps (make web does)")
endif()

function(ka_web_library target file)
  add_library(${target} STATIC IMPORTED)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${KA_WEB_PREFIX}/lib/${file}"
                        INTERFACE_INCLUDE_DIRECTORIES "${ARGN}" INTERFACE_LINK_LIBRARIES "${KA_WEB_LINKS}")
endfunction()

set(KA_WEB_LINKS "")
ka_web_library(SDL2::SDL2 libSDL2.a "${KA_WEB_PREFIX}/include;${KA_WEB_PREFIX}/include/SDL2")
set(KA_WEB_LINKS SDL2::SDL2)
ka_web_library(SDL2_image::SDL2_image libSDL2_image.a "${KA_WEB_PREFIX}/include/SDL2")
ka_web_library(freetype libfreetype.a "${KA_WEB_PREFIX}/include/freetype2")
set(KA_WEB_LINKS SDL2::SDL2 freetype)
ka_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a "${KA_WEB_PREFIX}/include/SDL2")
set(KA_WEB_LINKS "")
ka_web_library(box2d::box2d libbox2d.a "${KA_WEB_PREFIX}/include")
foreach(headers nlohmann_json::nlohmann_json glm::glm)
  add_library(${headers} INTERFACE IMPORTED)
  set_target_properties(${headers} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${KA_WEB_PREFIX}/include")
endforeach()

# C++ exceptions carry load errors to their callers, as in the native build. Coroutines come
# under their draft name here (see Routine.h), which this compiler still takes but frowns on.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
