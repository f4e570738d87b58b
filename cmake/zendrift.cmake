# Shared build rules: warnings, optional sanitizers and the helpers every folder uses.

set(ZD_WARNINGS -Wall -Wextra -Wno-missing-field-initializers)
if(ZD_WERROR)
  list(APPEND ZD_WARNINGS -Werror)
endif()
if(ZD_SANITIZE)
  # float-cast-overflow is not part of "undefined" in GCC: a double beyond a field's range.
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

# zd_module(dir): adds a source folder and its mirror under tests/ when the module is selected.
function(zd_module dir)
  get_filename_component(name ${dir} NAME)
  if(NOT ZD_MODULES STREQUAL "all" AND NOT name STREQUAL "base")
    list(FIND ZD_MODULES ${name} found)
    if(found EQUAL -1)
      return()
    endif()
  endif()
  if(EXISTS ${CMAKE_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
  endif()
  string(REGEX REPLACE "^src/" "tests/" test_dir ${dir})
  if(ZD_TESTS AND NOT test_dir STREQUAL dir AND EXISTS ${CMAKE_SOURCE_DIR}/${test_dir}/CMakeLists.txt)
    add_subdirectory(${test_dir})
  endif()
endfunction()

# zd_library(name SOURCES ... LIBS ... [REGISTER function]): a static library of the project
# with its warnings. With REGISTER it also holds `void function()`, made at build time from the
# folder's headers: it registers every ZD_COMPONENT class and installs the asset loaders they
# declare (see register_types.cmake), so a new component needs no registration line anywhere.
function(zd_library name)
  cmake_parse_arguments(ARG "" "REGISTER" "SOURCES;LIBS" ${ARGN})
  if(ARG_REGISTER)
    file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    set(generated ${CMAKE_CURRENT_BINARY_DIR}/${ARG_REGISTER}.cpp)
    add_custom_command(
      OUTPUT ${generated}
      COMMAND ${CMAKE_COMMAND} -DFUNCTION=${ARG_REGISTER} -DOUTPUT=${generated}
              -DSOURCE_ROOT=${CMAKE_SOURCE_DIR}/src "-DHEADERS=${headers}"
              -P ${ZD_REGISTER_SCRIPT}
      DEPENDS ${headers} ${ZD_REGISTER_SCRIPT}
      COMMENT "Registering the components of ${name}"
      VERBATIM)
    list(APPEND ARG_SOURCES ${generated})
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${ZD_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()
set(ZD_REGISTER_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/register_types.cmake)

# zd_folder(name [EXCLUDE file...] LIBS ... [REGISTER function]): the library of a game folder,
# made of every .cpp in it; a new file needs no line here.
function(zd_folder name)
  cmake_parse_arguments(ARG "" "REGISTER" "EXCLUDE;LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(file IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  endforeach()
  if(ARG_REGISTER)
    zd_library(${name} SOURCES ${sources} LIBS ${ARG_LIBS} REGISTER ${ARG_REGISTER})
  else()
    zd_library(${name} SOURCES ${sources} LIBS ${ARG_LIBS})
  endif()
endfunction()

# Tests never reach outside the machine: the shipped settings name public services (the geo-IP
# look-up), so every test process and the games it starts send what is not loopback to a
# closed local port, where the request fails at once as it does offline. Loopback test servers
# are asked directly.
set(ZD_TEST_ENVIRONMENT
    "http_proxy=http://127.0.0.1:9" "https_proxy=http://127.0.0.1:9" "HTTPS_PROXY=http://127.0.0.1:9"
    "all_proxy=http://127.0.0.1:9" "ALL_PROXY=http://127.0.0.1:9" "no_proxy=127.0.0.1,localhost,::1"
    "NO_PROXY=127.0.0.1,localhost,::1")

# zd_test(name SOURCES ... LIBS ...): a GoogleTest executable registered with ctest.
# Tests run from the source tree so they can read assets/ and tests/data/.
function(zd_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${ZD_WARNINGS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  # Every fixture registers the whole game's types (app/all_types.h).
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} $<TARGET_NAME_IF_EXISTS:zd_all_types>
                                        GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE ZD_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                             ZD_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} DISCOVERY_TIMEOUT 30
                       PROPERTIES ENVIRONMENT "${ZD_TEST_ENVIRONMENT}")
endfunction()
