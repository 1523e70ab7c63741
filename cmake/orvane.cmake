# Helpers that give every deliverable the same shape.
#
# orvane_add_library(<name>
#     DIRS <folders of the library, relative to its directory>
#     [COMMON]              compile common/ into it under its own namespace
#     [PLATFORM]            compile the platform layer into it
#     [LINKS <libs>]        other deliverables it links against (by short name)
#     [EXPORT_NAMESPACE]    consumers see common/ under this library's namespace)
#
# Makes three targets from one set of objects:
#   <name>_obj     the objects, built with hidden symbols
#   <name>lib      the shared library that hosts load
#   <name>_static  the same objects as a static archive, for white-box tests
set(ORVANE_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)

function(orvane_add_library name)
  cmake_parse_arguments(ARG "COMMON;PLATFORM;EXPORT_NAMESPACE" "" "DIRS;LINKS" ${ARGN})
  set(sources)
  foreach(dir ${ARG_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(ARG_COMMON)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${ORVANE_ROOT}/common/*.cpp)
    list(APPEND sources ${found})
  endif()
  if(ARG_PLATFORM)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${ORVANE_ROOT}/platform/*.cpp)
    list(APPEND sources ${found})
  endif()
  string(TOUPPER ${name} upper)

  add_library(${name}_obj OBJECT ${sources})
  set_target_properties(${name}_obj PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_include_directories(${name}_obj PUBLIC
    ${ORVANE_ROOT} ${CMAKE_CURRENT_SOURCE_DIR}/include)
  target_compile_definitions(${name}_obj PRIVATE ${upper}_BUILDING=1)
  if(ARG_EXPORT_NAMESPACE)
    target_compile_definitions(${name}_obj PUBLIC ORVANE_LIB=${name})
  else()
    target_compile_definitions(${name}_obj PRIVATE ORVANE_LIB=${name})
  endif()
  foreach(dep ${ARG_LINKS})
    target_link_libraries(${name}_obj PUBLIC ${dep}_obj)
  endforeach()
  target_link_libraries(${name}_obj PUBLIC Threads::Threads)

  add_library(${name}lib SHARED $<TARGET_OBJECTS:${name}_obj>)
  target_include_directories(${name}lib PUBLIC
    ${ORVANE_ROOT} ${CMAKE_CURRENT_SOURCE_DIR}/include)
  if(ARG_EXPORT_NAMESPACE)
    target_compile_definitions(${name}lib INTERFACE ORVANE_LIB=${name})
  endif()
  set_target_properties(${name}lib PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
  target_link_options(${name}lib PRIVATE -Wl,--no-undefined)
  foreach(dep ${ARG_LINKS})
    target_link_libraries(${name}lib PUBLIC ${dep}lib)
  endforeach()
  target_link_libraries(${name}lib PUBLIC Threads::Threads)

  add_library(${name}_static STATIC $<TARGET_OBJECTS:${name}_obj>)
  target_include_directories(${name}_static PUBLIC
    ${ORVANE_ROOT} ${CMAKE_CURRENT_SOURCE_DIR}/include)
  if(ARG_EXPORT_NAMESPACE)
    target_compile_definitions(${name}_static INTERFACE ORVANE_LIB=${name})
  endif()
  foreach(dep ${ARG_LINKS})
    target_link_libraries(${name}_static PUBLIC ${dep}_static)
  endforeach()
  target_link_libraries(${name}_static PUBLIC Threads::Threads)
endfunction()

# orvane_add_tests(<prefix> <folder> LIBS <targets> [DEFINES <defs>])
# One test program per folder of test sources; every test case is registered
# with CTest on its own, so a failure names its test.
function(orvane_add_tests prefix folder)
  cmake_parse_arguments(ARG "" "" "LIBS;DEFINES" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*_test.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${prefix}_tests ${sources})
  target_link_libraries(${prefix}_tests PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  target_include_directories(${prefix}_tests PRIVATE ${ORVANE_ROOT} ${ORVANE_ROOT}/tests)
  if(ARG_DEFINES)
    target_compile_definitions(${prefix}_tests PRIVATE ${ARG_DEFINES})
  endif()
  gtest_discover_tests(${prefix}_tests
    TEST_PREFIX "${prefix}."
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 300)
endfunction()
