# The browser build: the same engine and game compiled to WebAssembly with emscripten
# (scripts/web-build configures it with emcmake). Its libraries come from scripts/setup-web's
# cache, never from emscripten's ports, which download. It builds the page and nothing else: the
# tests and tools stay with the desktop build.
set(FATEROLL_WEB_PREFIX "" CACHE PATH "The libraries scripts/setup-web built (its cache's prefix/)")
if(NOT EXISTS "${FATEROLL_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "FATEROLL_WEB_PREFIX (${FATEROLL_WEB_PREFIX}) holds no libraries: run scripts/setup-web")
endif()
set(FATEROLL_ICON "" CACHE FILEPATH "The program's icon drawn by the desktop build's make_icon, for the page")
set(web_lib ${FATEROLL_WEB_PREFIX}/lib)

add_library(fateroll_web_deps INTERFACE)
target_include_directories(fateroll_web_deps SYSTEM INTERFACE
  ${CMAKE_SOURCE_DIR}/web/include ${FATEROLL_WEB_PREFIX}/include ${FATEROLL_WEB_PREFIX}/include/SDL2
  ${FATEROLL_WEB_PREFIX}/include/bullet)
# Leaves last, so each archive finds what it needs in those after it.
target_link_libraries(fateroll_web_deps INTERFACE
  ${web_lib}/libSDL2_ttf.a ${web_lib}/libSDL2_image.a ${web_lib}/libSDL2_mixer.a ${web_lib}/libSDL2.a
  ${web_lib}/libfreetype.a ${web_lib}/libpng16.a ${web_lib}/libz.a
  ${web_lib}/libBulletDynamics.a ${web_lib}/libBulletCollision.a ${web_lib}/libLinearMath.a)
# The JavaScript inside EM_ASM blocks is not C++: its '$0' and '' are meant. The coroutine types
# come from std::experimental on purpose (web/include/coroutine).
target_compile_options(fateroll_web_deps INTERFACE -Wno-dollar-in-identifier-extension -Wno-invalid-pp-token
                       -Wno-deprecated-experimental-coroutine)
# No threads in the page: work the desktop does on workers runs between frames.
target_compile_definitions(fateroll_web_deps INTERFACE ENGINE_THREADS=0)

file(GLOB_RECURSE ENGINE_SOURCES CONFIGURE_DEPENDS engine/*.cpp)
add_library(fateroll_engine STATIC ${ENGINE_SOURCES})
target_include_directories(fateroll_engine PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(fateroll_engine PUBLIC fateroll_web_deps)
include(cmake/SameMath.cmake)
# The save store catches what a broken save file throws, as on the desktop; the rest of the code
# throws nothing it catches, and stays free of the cost of catching.
set_source_files_properties(engine/save/SaveStore.cpp engine/audio/Clips.cpp PROPERTIES COMPILE_OPTIONS -fexceptions)

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS game/*.cpp)
list(FILTER GAME_SOURCES EXCLUDE REGEX ".*/game/main\\.cpp$")
add_library(fateroll_game STATIC ${GAME_SOURCES})
target_link_libraries(fateroll_game PUBLIC fateroll_engine)
# The page packs data/ at /data; the program finds it there as an installed one would (a page has
# no /proc/self/exe, so no build tree to recognise).
set_property(SOURCE game/model/GameData.cpp APPEND PROPERTY COMPILE_DEFINITIONS
             FATEROLL_BUILD_TREE="" FATEROLL_SOURCE_DATA="/data" FATEROLL_INSTALLED_DATA="/data")

# The fonts, cut to the glyphs the game's texts and code draw.
set(web_fonts ${CMAKE_BINARY_DIR}/pack/fonts)
file(GLOB_RECURSE web_texts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*.json)
add_custom_command(OUTPUT ${web_fonts}/text.ttf ${web_fonts}/emoji.ttf
                   COMMAND python3 ${CMAKE_SOURCE_DIR}/web/subset-fonts ${web_fonts} ${CMAKE_SOURCE_DIR}
                   DEPENDS ${CMAKE_SOURCE_DIR}/web/subset-fonts ${web_texts} ${ENGINE_SOURCES} ${GAME_SOURCES}
                   COMMENT "Cutting the fonts to the game's glyphs" VERBATIM)
add_custom_target(web_fonts DEPENDS ${web_fonts}/text.ttf ${web_fonts}/emoji.ttf)

add_executable(fateroll game/main.cpp)
target_link_libraries(fateroll PRIVATE fateroll_game)
target_compile_definitions(fateroll PRIVATE FATEROLL_VERSION="${PROJECT_VERSION}")
add_dependencies(fateroll web_fonts)
set_target_properties(fateroll PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR} SUFFIX ".js"
                      LINK_DEPENDS "${web_fonts}/text.ttf;${web_fonts}/emoji.ttf;${web_texts};${CMAKE_SOURCE_DIR}/web/pre.js")
target_link_options(fateroll PRIVATE
  -fexceptions -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sEXIT_RUNTIME=1
  -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['FS','callMain','ENV']"
  # SDL's sound calls these from its own script; a file keeps their '$' from the shell.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data" "SHELL:--preload-file ${web_fonts}@/fonts"
  "SHELL:--exclude-file *-corrections.json" "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js")

# The page over the program's .js: our own HTML and glue, the icon when the desktop build drew it.
set(web_page ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_SOURCE_DIR}/web/page.js)
set(web_page_out ${CMAKE_BINARY_DIR}/index.html ${CMAKE_BINARY_DIR}/page.js)
set(web_copy ${CMAKE_COMMAND} -E copy ${web_page} ${CMAKE_BINARY_DIR})
if(FATEROLL_ICON)
  list(APPEND web_page_out ${CMAKE_BINARY_DIR}/fateroll.png)
  list(APPEND web_copy COMMAND ${CMAKE_COMMAND} -E copy ${FATEROLL_ICON} ${CMAKE_BINARY_DIR}/fateroll.png)
endif()
add_custom_command(OUTPUT ${web_page_out} COMMAND ${web_copy} DEPENDS ${web_page} ${FATEROLL_ICON}
                   COMMENT "Laying out the page" VERBATIM)
add_custom_target(web_page ALL DEPENDS ${web_page_out})
