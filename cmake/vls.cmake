# vls_library(<name> [DEPS <targets>...])
# A static library made of every .cpp/.h in the calling folder (not its subfolders). Includes
# name their folder from src/ ("core/properties.h"; generated headers from the build's src/).
function(vls_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  file(GLOB _cpp CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(_cpp)
    add_library(${name} STATIC ${_src})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    target_compile_options(${name} PRIVATE -Wall -Wextra)
  else()
    # A folder with nothing built yet: a library that only passes its dependencies on.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# vls_test_folder(<name> [DEPS <targets>...])
# One GoogleTest binary made of every test_*.cpp in the calling folder; each test is its own ctest entry.
function(vls_test_folder name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/test_*.cpp)
  if(NOT _tests)
    return()
  endif()
  add_executable(${name} ${_src})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} vls_testsupport)
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 120
    TEST_LIST ${name}_TESTS)
  # gtest_discover_tests passes only the first entry of a list-valued property on, so the
  # environment is set by a script of our own that ctest runs after the discovered tests.
  set(_env "QT_QPA_PLATFORM=offscreen;VLS_TEST_ARTIFACTS=${CMAKE_BINARY_DIR}/artifacts;VLS_PYTHON3=${VLS_PYTHON3};VLS_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${name}_env.cmake
    "if(${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT \"${_env}\")\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_CURRENT_BINARY_DIR}/${name}_env.cmake)
endfunction()
