# Shared compile settings for every target of the project.
add_library(tidewright_options INTERFACE)
target_compile_options(tidewright_options INTERFACE -Wall -Wextra)
target_compile_definitions(tidewright_options INTERFACE
  TIDEWRIGHT_ASSET_DIR="${PROJECT_SOURCE_DIR}/assets")
# Sanitizers: gcc's "undefined" leaves out float-to-integer overflow, so it is named; any finding
# stops the program, so a test that hits one fails.
set(tidewright_sanitizers address,undefined,float-cast-overflow)
if(TIDEWRIGHT_SANITIZE)
  target_compile_options(tidewright_options INTERFACE -fsanitize=${tidewright_sanitizers}
                         -fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer)
  target_link_options(tidewright_options INTERFACE -fsanitize=${tidewright_sanitizers})
endif()
# The fuzzing build (clang): every library instrumented for libFuzzer, the fuzzers linked with it.
if(TIDEWRIGHT_FUZZ)
  target_compile_options(tidewright_options INTERFACE -fsanitize=fuzzer-no-link,${tidewright_sanitizers}
                         -fno-sanitize-recover=all -fno-omit-frame-pointer -g)
  target_link_options(tidewright_options INTERFACE -fsanitize=${tidewright_sanitizers})
endif()

# tidewright_module(<name> DIR <dir> | DIRS <dir>... [DEPS ...] [SYSTEM_INCLUDES ...]):
# a static library from every source under <dir> (or the dirs; an interface library while it
# has none).
function(tidewright_module name)
  cmake_parse_arguments(ARG "" "DIR" "DIRS;DEPS;SYSTEM_INCLUDES" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS ARG_DIR ARG_DIRS)
    file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.c")
    list(APPEND sources ${dir_sources})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} "${PROJECT_SOURCE_DIR}")
  if(ARG_SYSTEM_INCLUDES)
    target_include_directories(${name} SYSTEM ${scope} ${ARG_SYSTEM_INCLUDES})
  endif()
  target_link_libraries(${name} ${scope} tidewright_options ${ARG_DEPS})
endfunction()

# tidewright_test(<name> DIR <dir> [USES_GL] [DEPS ...]): one GoogleTest executable from every test
# source under <dir>. USES_GL: under the sanitizers, Mesa's software driver is preloaded with the
# sanitizer runtime, or its unloaded driver reports a false leak. COST: seconds a test takes, so
# that a parallel run starts the long ones first (a fresh checkout has no timings of its own).
function(tidewright_test name)
  cmake_parse_arguments(ARG "USES_GL" "DIR;LABEL;TIMEOUT;COST" "DEPS;SOURCES" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp")
  if(NOT sources)
    # A listed suite without tests is a mistake (a moved or misspelt folder), not an empty suite.
    message(FATAL_ERROR "tidewright_test(${name}): no test sources under ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}")
  endif()
  add_executable(${name} ${sources} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE tidewright_options ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_compile_definitions(${name} PRIVATE TIDEWRIGHT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  include(GoogleTest)
  set(test_env "")
  if(ARG_USES_GL AND TIDEWRIGHT_SANITIZE)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
                    OUTPUT_VARIABLE asan_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
    file(GLOB swrast /usr/lib/*/dri/swrast_dri.so)
    if(swrast)
      list(GET swrast 0 swrast)
      set(test_env "LD_PRELOAD=${asan_runtime}:${swrast}")
    endif()
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  # The sanitizers run the game three to four times slower; a shared runner slows it again.
  if(TIDEWRIGHT_SANITIZE)
    math(EXPR ARG_TIMEOUT "${ARG_TIMEOUT} * 3")
  endif()
  # Key-value pairs only: an empty value would shift every pair after it.
  set(properties TIMEOUT ${ARG_TIMEOUT})
  if(test_env)
    list(APPEND properties ENVIRONMENT "${test_env}")
  endif()
  if(ARG_LABEL)
    list(APPEND properties LABELS ${ARG_LABEL})
  endif()
  if(ARG_COST)
    list(APPEND properties COST ${ARG_COST})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()
