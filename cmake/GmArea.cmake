# One library target per area: every .cpp file directly in the area's folder belongs to it.
#   gm_area_library(<target> <dir> [PUBLIC <deps>...] [PRIVATE <deps>...])
# PUBLIC lists what the area's headers include, PRIVATE what only its .cpp files use. An area
# without .cpp files is an interface library and keeps only its PUBLIC dependencies. Every area
# includes from the repository root; scripts/check-layers.py keeps the includes within the layers.
function(gm_area_library name dir)
  cmake_parse_arguments(PARSE_ARGV 2 _dep "" "" "PUBLIC;PRIVATE")
  if(_dep_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "gm_area_library(${name}): name dependencies after PUBLIC or PRIVATE")
  endif()
  file(GLOB _srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
  if(_srcs)
    add_library(${name} STATIC ${_srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${_dep_PUBLIC} PRIVATE ${_dep_PRIVATE})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${_dep_PUBLIC})
  endif()
endfunction()

# One GoogleTest executable per area, from every .cpp in tests/<area>/.
function(gm_area_tests area)
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${area}/*.cpp)
  if(NOT _srcs)
    return()
  endif()
  add_executable(test_${area} ${_srcs})
  target_link_libraries(test_${area} PRIVATE gm_test_main ${ARGN} GTest::gtest GTest::gmock)
  target_compile_definitions(test_${area} PRIVATE
    GM_DATA_DIR="${GM_DATA_DIR}" GM_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    GM_BIN_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
  add_dependencies(test_${area} gm_dataset)
  gtest_discover_tests(test_${area}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DISCOVERY_TIMEOUT 60)
endfunction()
