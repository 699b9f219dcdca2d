# The browser build's dependencies: the libraries scripts/web-libraries builds with emscripten into one
# prefix (GLEAM_WEB_PREFIX), under the target names the desktop build gets from Debian's packages.
if(NOT GLEAM_WEB_PREFIX OR NOT EXISTS "${GLEAM_WEB_PREFIX}/COMPLETE")
  message(FATAL_ERROR "GLEAM_WEB_PREFIX must name a finished library build of scripts/web-libraries "
                      "(got '${GLEAM_WEB_PREFIX}'); scripts/web sets it")
endif()
set(_web_include "${GLEAM_WEB_PREFIX}/include")
set(_web_lib "${GLEAM_WEB_PREFIX}/lib")

# gleam_web_target(NAME [LIBRARY...]): an imported target of the prefix's headers and these static libraries.
function(gleam_web_target name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(lib ${ARGN})
    if(NOT EXISTS "${_web_lib}/lib${lib}.a")
      message(FATAL_ERROR "The web library prefix has no lib${lib}.a: ${_web_lib}")
    endif()
    list(APPEND libs "${_web_lib}/lib${lib}.a")
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${_web_include};${_web_include}/SDL2"
                                           INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

find_package(Threads REQUIRED)
gleam_web_target(SQLite::SQLite3 sqlite3)
gleam_web_target(nlohmann_json::nlohmann_json)
gleam_web_target(glm::glm)
gleam_web_target(CLI11::CLI11)
gleam_web_target(fmt::fmt fmt)
gleam_web_target(PkgConfig::PCRE2 pcre2-8)
target_compile_definitions(PkgConfig::PCRE2 INTERFACE PCRE2_STATIC)
gleam_web_target(PkgConfig::SDL2 SDL2)
gleam_web_target(PkgConfig::SDL2_IMAGE SDL2_image)
gleam_web_target(PkgConfig::SDL2_TTF SDL2_ttf freetype)
gleam_web_target(PkgConfig::SDL2_MIXER SDL2_mixer)
