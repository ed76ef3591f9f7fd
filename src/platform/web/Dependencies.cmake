# The browser build's libraries, as targets of the same names the desktop build finds.
# C libraries: built with Emscripten by scripts/build-web-deps. Header-only ones: the machine's own headers, each
# folder linked on its own so that nothing else of the host's /usr/include reaches the compiler. OpenAL: the one
# Emscripten brings. Text ordering and number symbols come from the browser, so there is no ICU.

set(PINFLOW_WEB_DEPS_DIR "${CMAKE_SOURCE_DIR}/build/web-deps" CACHE PATH "Libraries built by scripts/build-web-deps")
if(NOT EXISTS "${PINFLOW_WEB_DEPS_DIR}/prefixes.cmake")
  message(FATAL_ERROR "No browser libraries in ${PINFLOW_WEB_DEPS_DIR}: run scripts/build-web-deps first "
                      "(scripts/build-web does both)")
endif()
include("${PINFLOW_WEB_DEPS_DIR}/prefixes.cmake")
list(APPEND CMAKE_FIND_ROOT_PATH ${PINFLOW_WEB_PREFIXES})
list(APPEND CMAKE_PREFIX_PATH ${PINFLOW_WEB_PREFIXES})

find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(Freetype REQUIRED)
# Only ours: Emscripten's sysroot holds a stand-in SDL2 package that would download its own SDL.
foreach(package SDL2 SDL2_ttf SDL2_image box2d)
  find_package(${package} REQUIRED CONFIG PATHS ${PINFLOW_WEB_PREFIXES} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
endforeach()

# The static builds name their targets "-static"; the game links the plain names and includes <SDL2/...>.
foreach(library SDL2_ttf SDL2_image)
  if(NOT TARGET ${library}::${library})
    add_library(${library}::${library} INTERFACE IMPORTED)
    target_link_libraries(${library}::${library} INTERFACE ${library}::${library}-static)
    get_filename_component(include_dir "${${library}_DIR}/../../../include" ABSOLUTE)
    target_include_directories(${library}::${library} SYSTEM INTERFACE "${include_dir}")
  endif()
endforeach()

set(PINFLOW_HOST_HEADERS "${CMAKE_BINARY_DIR}/host-headers")
function(pinflow_host_header_folder folder probe)
  find_path(found_${folder} NAMES "${folder}/${probe}" PATHS /usr/include /usr/local/include
            NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT found_${folder})
    message(FATAL_ERROR "The header folder \"${folder}\" is missing: run scripts/install-deps")
  endif()
  file(MAKE_DIRECTORY "${PINFLOW_HOST_HEADERS}")
  file(CREATE_LINK "${found_${folder}}/${folder}" "${PINFLOW_HOST_HEADERS}/${folder}" SYMBOLIC)
endfunction()
pinflow_host_header_folder(nlohmann json.hpp)
pinflow_host_header_folder(glm glm.hpp)
pinflow_host_header_folder(fmt format.h)
pinflow_host_header_folder(spdlog spdlog.h)

add_library(pinflow_host_headers INTERFACE)
target_include_directories(pinflow_host_headers SYSTEM INTERFACE "${PINFLOW_HOST_HEADERS}")
add_library(nlohmann_json::nlohmann_json ALIAS pinflow_host_headers)
add_library(glm::glm ALIAS pinflow_host_headers)
add_library(pinflow_web_fmt INTERFACE)
target_link_libraries(pinflow_web_fmt INTERFACE pinflow_host_headers)
target_compile_definitions(pinflow_web_fmt INTERFACE FMT_HEADER_ONLY SPDLOG_HEADER_ONLY SPDLOG_FMT_EXTERNAL)
add_library(fmt::fmt ALIAS pinflow_web_fmt)
add_library(spdlog::spdlog ALIAS pinflow_web_fmt)

add_library(pinflow_web_openal INTERFACE)
target_link_options(pinflow_web_openal INTERFACE -lopenal)
add_library(OpenAL::OpenAL ALIAS pinflow_web_openal)
# One thread: the browser's main loop drives everything.
add_library(pinflow_web_threads INTERFACE)
add_library(Threads::Threads ALIAS pinflow_web_threads)

# Thrown errors (a data file that does not parse) are caught as on the desktop, with WebAssembly's own exceptions.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# Routines hand over to one another by symmetric transfer, a tail call; every current browser runs WebAssembly's
# tail calls (Chrome and Edge 112, Firefox 121, Safari 18.2).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
# Emscripten's libc++ has coroutines only as <experimental/coroutine>, which its clang takes with a warning.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# Makes `target` the page: build/web/index.html with its script, its WebAssembly and its preloaded files.
function(pinflow_web_page target)
  set(web "${CMAKE_SOURCE_DIR}/src/platform/web")
  set(fonts /usr/share/fonts/truetype/dejavu)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX ".html"
                        RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}")
  target_link_options(${target} PRIVATE
    "SHELL:--shell-file ${web}/shell.html"
    "SHELL:--pre-js ${web}/page.js"
    "SHELL:--preload-file ${PINFLOW_ASSETS_DIR}@/assets"
    "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
    "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf"
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864
    -sENVIRONMENT=web
    -sEXPORTED_RUNTIME_METHODS=[ENV,FS,ccall]
    -sMINIFY_HTML=0
    -sMIN_WEBGL_VERSION=1
    -sMAX_WEBGL_VERSION=2)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${web}/shell.html" "${web}/page.js")
endfunction()
