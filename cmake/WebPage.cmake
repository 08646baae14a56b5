# The browser's page: harlowpine.html (web/harlowpine.html, our own), the
# program's .js and .wasm, and harlowpine.data with the assets and the fonts.
# The fonts are the desktop's, cut down to the letters the game can show
# (fonttools), which is most of what the page saves in bytes.
# fonttools' subsetter (python3-fonttools ships it as a module only).
# Debian's own python3, which has the module (another python3 may come first on PATH).
set(HP_PYTHON3 /usr/bin/python3)
set(HP_WEB_FONTS "${CMAKE_BINARY_DIR}/web-fonts")
# Latin with its accents and punctuation, Thai, currency, arrows, shapes,
# card suits and the replacement character.
set(HP_FONT_RANGES "U+0020-007E,U+00A0-024F,U+0300-036F,U+0E00-0E7F,U+2000-206F,U+20A0-20CF,U+2100-215F,U+2190-21FF,U+2212,U+2260-2265,U+25A0-25FF,U+2600-26FF,U+2713-2718,U+FFFD")
set(HP_WEB_FONT_FILES)
foreach(pair "DejaVuSans.ttf=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
             "DejaVuSans-Bold.ttf=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
             "Loma.ttf=/usr/share/fonts/truetype/tlwg/Loma.ttf"
             "Loma-Bold.ttf=/usr/share/fonts/truetype/tlwg/Loma-Bold.ttf")
  string(REPLACE "=" ";" parts "${pair}")
  list(GET parts 0 name)
  list(GET parts 1 source)
  add_custom_command(OUTPUT "${HP_WEB_FONTS}/${name}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${HP_WEB_FONTS}"
    COMMAND ${HP_PYTHON3} -m fontTools.subset "${source}" "--unicodes=${HP_FONT_RANGES}" "--layout-features=*"
            --no-hinting "--output-file=${HP_WEB_FONTS}/${name}"
    DEPENDS "${source}" VERBATIM)
  list(APPEND HP_WEB_FONT_FILES "${HP_WEB_FONTS}/${name}")
endforeach()
add_custom_target(hp_web_fonts DEPENDS ${HP_WEB_FONT_FILES})

# (In a file: the dollar signs would not survive the build's shell.)
file(WRITE "${CMAKE_BINARY_DIR}/web-library-funcs.json" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

add_executable(harlowpine src/app/shell/WebMain.cpp src/app/shell/CanvasOutput.cpp)
target_include_directories(harlowpine PRIVATE "${CMAKE_BINARY_DIR}/layers/hp_app")
target_link_libraries(harlowpine PRIVATE hp_app SDL2::SDL2)
hp_pch(harlowpine)
add_dependencies(harlowpine hp_web_fonts)
set(HP_WEB_EXPORTS "_main,_malloc,_free,_HpCommand,_HpTypeText,_HpPressKey,_HpPumpInput,_HpFetchDone,_HpSoundPlaying")
target_link_options(harlowpine PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -lwebsocket.js -lidbfs.js -sFORCE_FILESYSTEM=1
  # SDL's browser audio needs helpers that only emscripten's own SDL port adds.
  "SHELL:-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-library-funcs.json"
  "SHELL:-sEXPORTED_FUNCTIONS=[${HP_WEB_EXPORTS}]"
  "SHELL:-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString','stringToUTF8','lengthBytesUTF8']"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${HP_WEB_FONTS}@/fonts")
set_property(TARGET harlowpine APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/pre.js" ${HP_WEB_FONT_FILES})
# The page itself (our own: emcc's html output step fails at -O2 with Debian's minifier).
add_custom_command(TARGET harlowpine POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/web/harlowpine.html" "${CMAKE_BINARY_DIR}/harlowpine.html"
  VERBATIM)
