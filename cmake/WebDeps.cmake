# The web build's libraries: built for WebAssembly from Debian's source packages
# by scripts/web-deps.sh into a prefix outside the clone (kept between builds and
# clones, rebuilt only when a version changes). The targets carry the names the
# desktop's find_package gives, so the layers link the same way on both.
if(NOT HP_WEB_DEPS)
  message(STATUS "web: building or finding the libraries (scripts/web-deps.sh)")
  execute_process(COMMAND "${CMAKE_SOURCE_DIR}/scripts/web-deps.sh"
    OUTPUT_VARIABLE prefix OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "scripts/web-deps.sh failed (${rc})")
  endif()
  string(REGEX REPLACE ".*\n" "" prefix "${prefix}")
  set(HP_WEB_DEPS "${prefix}" CACHE PATH "The web libraries' prefix (scripts/web-deps.sh)")
endif()
if(NOT EXISTS "${HP_WEB_DEPS}/.complete")
  message(FATAL_ERROR "no complete web library prefix at ${HP_WEB_DEPS}")
endif()
message(STATUS "web: libraries in ${HP_WEB_DEPS}")
set(P "${HP_WEB_DEPS}")

function(hp_web_lib name)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES;DEFS;DEPS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(l ${ARG_LIBS})
    list(APPEND libs "${P}/lib/${l}")
  endforeach()
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
    INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFS}"
    INTERFACE_LINK_LIBRARIES "${libs};${ARG_DEPS}")
endfunction()

# Our SDL2's folder comes first: the emscripten sysroot carries SDL 1 headers
# under the same names.
hp_web_lib(ZLIB::ZLIB LIBS libz.a INCLUDES "${P}/include")
hp_web_lib(PNG::PNG LIBS libpng16.a INCLUDES "${P}/include" DEPS ZLIB::ZLIB)
hp_web_lib(Freetype::Freetype LIBS libfreetype.a INCLUDES "${P}/include/freetype2" DEPS ZLIB::ZLIB)
hp_web_lib(HarfBuzz::HarfBuzz LIBS libharfbuzz.a INCLUDES "${P}/include/harfbuzz" DEPS Freetype::Freetype)
hp_web_lib(SDL2::SDL2 LIBS libSDL2.a INCLUDES "${P}/include/SDL2;${P}/include")
hp_web_lib(SDL2_ttf::SDL2_ttf LIBS libSDL2_ttf.a DEPS "SDL2::SDL2;HarfBuzz::HarfBuzz;Freetype::Freetype")
hp_web_lib(SDL2_image::SDL2_image LIBS libSDL2_image.a DEPS "SDL2::SDL2;PNG::PNG")
hp_web_lib(Nettle::Nettle LIBS libnettle.a INCLUDES "${P}/include")
# Header-only libraries, linked into the prefix from the host's Debian packages.
hp_web_lib(nlohmann_json::nlohmann_json INCLUDES "${P}/include")
hp_web_lib(tomlplusplus::tomlplusplus INCLUDES "${P}/include")
hp_web_lib(spdlog::spdlog INCLUDES "${P}/include" DEFS "SPDLOG_FMT_EXTERNAL;FMT_HEADER_ONLY")
hp_web_lib(CLI11::CLI11 INCLUDES "${P}/include")
hp_web_lib(Boost::headers INCLUDES "${P}/include")
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
