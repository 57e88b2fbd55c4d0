# Emscripten build of the game for the browser. The page (its script put inside it), the
# fonts, the icons and the service worker are copied beside the wasm into PAIRLINE_WEB_DIR.
# Clang 14 warns on every coroutine that its std::experimental types are going away.
add_compile_options(-Wno-deprecated-experimental-coroutine)
set(PAIRLINE_WEB_DIR "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the browser bundle is written")

# nlohmann-json is header-only: use the system copy through a folder of its own, so the rest
# of the host's headers stay out of the browser build.
find_path(NLOHMANN_JSON_DIR nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(HOST_HEADERS "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${HOST_HEADERS}")
file(CREATE_LINK "${NLOHMANN_JSON_DIR}/nlohmann" "${HOST_HEADERS}/nlohmann" SYMBOLIC)
add_library(web_json INTERFACE)
target_include_directories(web_json SYSTEM INTERFACE "${HOST_HEADERS}")

# The engine without its SQLite store: the web backend keeps the store in local storage.
file(GLOB_RECURSE ENGINE_SOURCES CONFIGURE_DEPENDS src/platform/*.cpp)
list(FILTER ENGINE_SOURCES EXCLUDE REGEX "/src/platform/(sdl|web)/")
list(FILTER ENGINE_SOURCES EXCLUDE REGEX "/src/platform/store/KeyValueStore.cpp$")
# The page reads its local time from its own Date (platform/web/LocalTime.cpp).
list(FILTER ENGINE_SOURCES EXCLUDE REGEX "/src/platform/system/LocalTime.cpp$")
add_library(pairline_engine STATIC ${ENGINE_SOURCES})
target_include_directories(pairline_engine PUBLIC src)

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS src/*.cpp)
list(FILTER GAME_SOURCES EXCLUDE REGEX "/src/(platform|app)/")
add_library(pairline_game STATIC ${GAME_SOURCES})
target_link_libraries(pairline_game PUBLIC pairline_engine web_json)
target_compile_definitions(pairline_game PUBLIC PAIRLINE_VERSION="${PROJECT_VERSION}"
  PAIRLINE_SOURCE_ASSETS="/assets")

file(GLOB_RECURSE WEB_SOURCES CONFIGURE_DEPENDS src/platform/web/*.cpp)
add_library(pairline_web STATIC ${WEB_SOURCES})
target_link_libraries(pairline_web PUBLIC pairline_engine)

# The program's driver and session, without the desktop's window, icons, command line and
# content-file reader (the browser reads its snapshot).
file(GLOB WEB_APP_SOURCES CONFIGURE_DEPENDS src/app/*.cpp)
list(FILTER WEB_APP_SOURCES EXCLUDE REGEX
  "/src/app/(main|makeIcons|makeSnapshot|DesktopLoop|AppIcon|WindowPlacement|CommandLine|Paths|SessionContent).cpp$")
add_executable(pairline ${WEB_APP_SOURCES})
target_link_libraries(pairline PRIVATE pairline_game pairline_web)
set_target_properties(pairline PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PAIRLINE_WEB_DIR}")
target_link_options(pairline PRIVATE
  "SHELL:-s ALLOW_MEMORY_GROWTH=1"
  # The small allocator: the start makes thousands of small objects once, in code the browser
  # compiles on first call, where the bigger one costs more than its speed gives back.
  "SHELL:-s MALLOC=emmalloc"
  "SHELL:-s EXPORTED_FUNCTIONS=['_main','_pairline_command','_pairline_pointer','_pairline_key','_pairline_visibility','_pairline_frame','_pairline_audio_ready','_malloc','_free']"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=['ccall','cwrap','UTF8ToString','addRunDependency','removeRunDependency']"
  "SHELL:-s ENVIRONMENT=web"
  "SHELL:-s NO_EXIT_RUNTIME=1"
  "SHELL:-s FILESYSTEM=0"
  # Without a file system, opening a file must fail, not hand back a stream that is not there.
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/src/platform/web/noFileSystem.js"
  # Binaryen would inline every function that has one caller, however big, making main() one
  # huge function: the browser compiles it whole on first call, the branches the start never
  # takes included, and runs it in its first-tier code.
  "SHELL:-s BINARYEN_EXTRA_PASSES=--one-caller-inline-max-function-size=200")

# The content checked here, at build time, with every rule the game's start applies: a broken
# rule fails the build with its line, and the page gets one snapshot instead of the JSON files.
# The checker runs under node on the real disk. Its content reader catches the JSON parser's
# exceptions, so that one file is built again with exceptions on.
add_executable(pairline_snapshot src/app/makeSnapshot.cpp src/content/DataReader.cpp)
# The web backend only for the save store the game's library refers to; the checker never opens it.
target_link_libraries(pairline_snapshot PRIVATE pairline_game pairline_web)
target_compile_options(pairline_snapshot PRIVATE -fexceptions)
target_link_options(pairline_snapshot PRIVATE -fexceptions
  "SHELL:-s ENVIRONMENT=node" "SHELL:-s NODERAWFS=1" "SHELL:-s EXIT_RUNTIME=1" "SHELL:-s ALLOW_MEMORY_GROWTH=1"
  # The wasm inside the script: this Emscripten's loader would fetch() a file path under newer node.
  "SHELL:-s SINGLE_FILE=1")
file(GLOB_RECURSE ASSET_FILES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
set(WEB_CONTENT_DIR "${CMAKE_BINARY_DIR}/web-content")
# The toolchain's emulator is node with a threads flag that newer node refuses: node alone.
list(GET CMAKE_CROSSCOMPILING_EMULATOR 0 NODE_FOR_BUILD)
add_custom_command(OUTPUT "${WEB_CONTENT_DIR}/pairline.snapshot"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${WEB_CONTENT_DIR}"
  COMMAND "${NODE_FOR_BUILD}" "$<TARGET_FILE:pairline_snapshot>" assets
          "${WEB_CONTENT_DIR}/pairline.snapshot"
  WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}"
  DEPENDS pairline_snapshot ${ASSET_FILES}
  COMMENT "Content checked and snapshotted for the browser")

# What the browser reads, in one package the page keeps and hands to the program by path: one
# fetch, and no file system in the program (its script is a third of the size without one).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(OUTPUT "${PAIRLINE_WEB_DIR}/pairline.data"
  COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/tools/web_pack.py" "${WEB_CONTENT_DIR}" /content
          "${PAIRLINE_WEB_DIR}/pairline.data"
  DEPENDS "${WEB_CONTENT_DIR}/pairline.snapshot" "${CMAKE_SOURCE_DIR}/tools/web_pack.py"
  COMMENT "Game files packed for the browser")
add_custom_target(web_data DEPENDS "${PAIRLINE_WEB_DIR}/pairline.data")

# The page and what it serves beside the bundle.
find_path(DEJAVU_DIR DejaVuSans-Bold.ttf PATHS /usr/share/fonts/truetype/dejavu NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_path(COMFORTAA_DIR Comfortaa-Bold.ttf PATHS /usr/share/fonts/truetype/comfortaa NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(GLOB PAGE_FILES CONFIGURE_DEPENDS src/platform/web/page/*)
add_custom_target(web_page ALL
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PAGE_FILES} "${PAIRLINE_WEB_DIR}/"
  # The fonts cut down to the characters the game writes: a tenth of their size.
  COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/tools/web_fonts.py" "${PAIRLINE_WEB_DIR}/fonts" "${CMAKE_SOURCE_DIR}"
          "${DEJAVU_DIR}/DejaVuSans-Bold.ttf" "${COMFORTAA_DIR}/Comfortaa-Bold.ttf"
  COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/tools/web_inline.py" "${PAIRLINE_WEB_DIR}"
  COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/tools/web_icons.py" "${PAIRLINE_WEB_DIR}"
  COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/tools/web_precache.py" "${PAIRLINE_WEB_DIR}"
  DEPENDS pairline web_data ${PAGE_FILES} "${CMAKE_SOURCE_DIR}/tools/web_inline.py" "${CMAKE_SOURCE_DIR}/tools/web_fonts.py"
  COMMENT "Browser page in ${PAIRLINE_WEB_DIR}")
