# gleam_library(NAME DIR [DEPS ...]): a static library of every .cpp under DIR,
# with the repository root on the include path so headers are included as "engine/core/Entity.h".
function(gleam_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${dir}/*.h")
  if(sources)
    add_library(${name} STATIC ${sources} ${headers})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# gleam_content_link(): a "content" link to the source content in this folder of the build tree, where
# the executables built here find it when GLEAM_CONTENT_DIR is not set (engine/assets/ContentFolder.h).
function(gleam_content_link)
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/content ${CMAKE_CURRENT_BINARY_DIR}/content SYMBOLIC)
endfunction()

# gleam_test(NAME DIR [DEPS ...]): one GoogleTest executable of every .cpp under DIR.
function(gleam_test name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE GLEAM_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content")
  gleam_content_link()
  # Rasters the tests make are cached in the build tree, not in the user's cache.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "GLEAM_CONTENT_DIR=${PROJECT_SOURCE_DIR}/content;XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/test-cache")
endfunction()

# gleam_subdirectories(): add every direct subfolder that has a CMakeLists.txt.
macro(gleam_subdirectories)
  file(GLOB _children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  list(SORT _children)
  foreach(_child ${_children})
    get_filename_component(_dir ${_child} DIRECTORY)
    add_subdirectory(${_dir})
  endforeach()
endmacro()

# gleam_versioned(TARGET): the project's version as GLEAM_VERSION, for --version.
function(gleam_versioned target)
  target_compile_definitions(${target} PRIVATE GLEAM_VERSION="${PROJECT_VERSION}")
endfunction()
