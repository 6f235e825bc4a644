# The web build's libraries: built for WebAssembly by scripts/web-deps.sh under
# GRIMWARD_WEB_PREFIX, and presented under the same target names the desktop build finds, so the
# layers' own CMake files stay as they are.
set(GRIMWARD_WEB_PREFIX "" CACHE PATH "Where scripts/web-deps.sh installed the web libraries")
if(NOT GRIMWARD_WEB_PREFIX)
  message(FATAL_ERROR "the web build needs -DGRIMWARD_WEB_PREFIX=... (scripts/web.sh sets it)")
endif()
set(web_inc ${GRIMWARD_WEB_PREFIX}/include)
set(web_lib ${GRIMWARD_WEB_PREFIX}/lib)

function(grimward_web_target name)  # name [LIB file] [DEFS ...]
  cmake_parse_arguments(W "" "LIB" "DEFS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${web_inc})
  if(W_LIB)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES ${web_lib}/${W_LIB})
  endif()
  if(W_DEFS)
    set_target_properties(${name} PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${W_DEFS}")
  endif()
endfunction()

grimward_web_target(spdlog::spdlog DEFS SPDLOG_HEADER_ONLY FMT_HEADER_ONLY SPDLOG_FMT_EXTERNAL)
grimward_web_target(nlohmann_json::nlohmann_json)
grimward_web_target(CLI11::CLI11)
grimward_web_target(SQLite::SQLite3 LIB libsqlite3.a)
grimward_web_target(ZLIB::ZLIB LIB libz.a)
grimward_web_target(OpenSSL::Crypto LIB libcrypto.a)
# No sockets in a page: the store's network client is left out, and with it TLS and libcurl.
grimward_web_target(OpenSSL::SSL)
grimward_web_target(CURL::libcurl)
grimward_web_target(Threads::Threads)
set(RECAST_INCLUDE_DIR ${web_inc})
set(RECAST_LIBRARY ${web_lib}/libRecast.a)
set(DETOUR_LIBRARY ${web_lib}/libDetour.a)

# The window: SDL2 built from source, WebGL 2 through emscripten's GLES 3 headers, stb.
grimward_web_target(PkgConfig::SDL2 LIB libSDL2.a)
set_property(TARGET PkgConfig::SDL2 APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES ${web_inc}/SDL2)
grimward_web_target(PkgConfig::EPOXY)
grimward_web_target(PkgConfig::STB LIB libstb.a)
set_property(TARGET PkgConfig::STB APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES ${web_inc}/stb)
set(SDL2_FOUND ON)
set(EPOXY_FOUND ON)
set(STB_FOUND ON)

# Sources that talk to the desktop's network, web views or processes.
set(GRIMWARD_WEB_EXCLUDE
    engine/net/CurlHttpClient.cpp engine/services/WebKitWebView.cpp
    engine/services/DesktopOpener.cpp)
set(BUILD_TESTING OFF CACHE BOOL "" FORCE)
set(GRIMWARD_WEBKIT OFF CACHE BOOL "" FORCE)
target_compile_options(grimward_options INTERFACE -Wno-dollar-in-identifier-extension)  # EM_ASM arguments
