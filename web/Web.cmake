# The web build's libraries and page (included by CMakeLists.txt when the toolchain is Emscripten).
#
# scripts/web.sh builds SDL2, FreeType, SDL2_ttf, Box2D and SQLite from Debian's source packages into a
# prefix and copies the header-only libraries there (spdlog and fmt in their header-only forms); this file
# names them as the targets the desktop's find_package calls give, so the rest of the build is the same.
# SDL2_mixer and SDL2_image are not part of it: the audio room plays through SDL's own audio device and the
# web has no PNG path (see docs/ARCHITECTURE.md, "The web build").

set(ARROWSTORM_WEB_PREFIX "$ENV{ARROWSTORM_WEB_PREFIX}" CACHE PATH "The prefix scripts/web.sh built the libraries into")
set(ARROWSTORM_WEB_FONT "$ENV{ARROWSTORM_WEB_FONT}" CACHE FILEPATH "NanumGothic.ttf (fonts-nanum), preloaded with the data")
if(NOT ARROWSTORM_WEB_PREFIX OR NOT EXISTS "${ARROWSTORM_WEB_PREFIX}/.complete")
  message(FATAL_ERROR "The web build needs the libraries of scripts/web.sh: run bash scripts/web.sh")
endif()
set(P ${ARROWSTORM_WEB_PREFIX})

# Exceptions are caught in a few places (data files, the log); Emscripten's JavaScript-based form works
# with the system libraries Debian ships.
add_compile_options(-fwasm-exceptions)
# The standard <coroutine> over the compiler's builtins (web/compat/coroutine says why).
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_SOURCE_DIR}/web/compat)
add_link_options(-fwasm-exceptions)
# A routine that hands over to the next (symmetric transfer) is a tail call: WebAssembly's tail calls, in
# every current browser engine.
add_compile_options(-mtail-call)
add_link_options(-mtail-call)

function(arrowstorm_web_lib name)
  cmake_parse_arguments(L "" "" "LIBS;INCLUDES;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(l ${L_LIBS})
    list(APPEND libs ${P}/lib/${l})
  endforeach()
  set(incs ${P}/include)
  foreach(i ${L_INCLUDES})
    list(APPEND incs ${P}/include/${i})
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${incs}"
                                           INTERFACE_LINK_LIBRARIES "${libs}"
                                           INTERFACE_COMPILE_DEFINITIONS "${L_DEFINES}")
endfunction()

arrowstorm_web_lib(SDL2::SDL2 LIBS libSDL2.a INCLUDES SDL2)
arrowstorm_web_lib(SDL2_ttf::SDL2_ttf LIBS libSDL2_ttf.a libfreetype.a INCLUDES SDL2 freetype2)
arrowstorm_web_lib(box2d::box2d LIBS libbox2d.a)
arrowstorm_web_lib(SQLite::SQLite3 LIBS libsqlite3.a)
arrowstorm_web_lib(nlohmann_json::nlohmann_json)
arrowstorm_web_lib(spdlog::spdlog DEFINES FMT_HEADER_ONLY SPDLOG_NO_THREAD_ID)
arrowstorm_web_lib(CLI11::CLI11)
set(CLI11_FOUND TRUE)
set(TWEENY_INCLUDE_DIR ${P}/include/tweeny)
set(ARROWSTORM_TESTS OFF CACHE BOOL "" FORCE)
set(ARROWSTORM_BENCH OFF CACHE BOOL "" FORCE)

# The page: the program, its preloaded data (data/ and the Korean font) and the files around it, in
# <build>/web, ready to be served as it stands.
function(arrowstorm_web_page target)
  set(out ${CMAKE_BINARY_DIR}/web)
  get_filename_component(fontDir "${ARROWSTORM_WEB_FONT}" DIRECTORY)
  if(NOT EXISTS "${fontDir}/NanumGothic.ttf")
    message(FATAL_ERROR "The web build preloads NanumGothic.ttf (fonts-nanum): set ARROWSTORM_WEB_FONT")
  endif()
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${out} SUFFIX ".js")
  # The tests' window on the screen (exported functions: linked into the program itself, not a library).
  target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/src/app/WebProbe.cpp)
  file(GLOB_RECURSE data CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${data})
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=1048576
    -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
    -sEXPORTED_RUNTIME_METHODS=[FS,addRunDependency,removeRunDependency,ccall,UTF8ToString] -sEXIT_RUNTIME=0
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data"
    "SHELL:--preload-file ${fontDir}/NanumGothic.ttf@/data/fonts/NanumGothic.ttf"
    "SHELL:--preload-file ${fontDir}/NanumGothicBold.ttf@/data/fonts/NanumGothicBold.ttf"
    "SHELL:--exclude-file *.md")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/store.js)
  target_link_options(${target} PRIVATE "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/store.js")
  # The page's own files, copied whenever one changes.
  set(copies)
  foreach(f index.html page.js sw.js manifest.webmanifest icon.svg)
    add_custom_command(OUTPUT ${out}/${f} COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/${f} ${out}/${f}
                       DEPENDS ${CMAKE_SOURCE_DIR}/web/${f})
    list(APPEND copies ${out}/${f})
  endforeach()
  add_custom_target(${target}_page ALL DEPENDS ${copies})
endfunction()
