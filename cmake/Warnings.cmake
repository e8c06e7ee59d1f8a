# Warnings for the project's own targets. Call masonry_warnings(target).
# The flags are given by compiler. GCC's -Wshadow=local (a local that hides
# another local) is clang's -Wshadow; clang's -Wdouble-promotion warns of
# every implicit float-to-double conversion, an argument passed or a value
# returned as well (exact, and the way the float parameter records are
# read), where GCC's warns of the promotions in arithmetic that the check is
# for: it stays a GCC check, which the default and sanitizer builds run.
function(masonry_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wnon-virtual-dtor
    -Wcast-align -Wunused -Woverloaded-virtual -Wnull-dereference
    -Wformat=2 -Wimplicit-fallthrough
    $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local -Wdouble-promotion>
    $<$<CXX_COMPILER_ID:Clang>:-Wshadow>)
endfunction()

# A library of the project: shared, warnings on, public headers in include_dir.
# A stand-in passes STANDIN, the include root of the headers that only the
# stand-ins, the host program and the tests may see (test hooks, builders).
# Those come through the interface target <target>_standin, which the
# system's own libraries never link, so that the build keeps them out.
function(masonry_library target)
  cmake_parse_arguments(ML "" "INCLUDE;STANDIN" "SOURCES;LINK;PRIVATE_LINK" ${ARGN})
  add_library(${target} SHARED ${ML_SOURCES})
  masonry_warnings(${target})
  if(ML_INCLUDE)
    target_include_directories(${target} PUBLIC ${ML_INCLUDE})
  endif()
  if(ML_STANDIN)
    target_include_directories(${target} PRIVATE ${ML_STANDIN})
    add_library(${target}_standin INTERFACE)
    target_include_directories(${target}_standin INTERFACE ${ML_STANDIN})
    target_link_libraries(${target}_standin INTERFACE ${target})
    set_property(GLOBAL APPEND PROPERTY MASONRY_STANDIN_TARGETS ${target}_standin)
  endif()
  if(ML_LINK)
    target_link_libraries(${target} PUBLIC ${ML_LINK})
  endif()
  if(ML_PRIVATE_LINK)
    target_link_libraries(${target} PRIVATE ${ML_PRIVATE_LINK})
  endif()
endfunction()

# A GoogleTest program registered with CTest: one CTest test for each test
# case, or, with MASONRY_TESTS_BY_PROGRAM, the whole program in SHARDS parts
# (GoogleTest's own sharding, default 1). Under the sanitizers a process
# start costs about a second of relocations and shadow memory, more than most
# test cases take, so the sanitizer preset runs whole programs; the debug
# preset keeps one process for each case.
function(masonry_test target)
  cmake_parse_arguments(MT "" "SHARDS" "SOURCES;LINK" ${ARGN})
  add_executable(${target} ${MT_SOURCES})
  masonry_warnings(${target})
  # Tests drive the stand-ins through their control headers.
  get_property(standins GLOBAL PROPERTY MASONRY_STANDIN_TARGETS)
  target_link_libraries(${target} PRIVATE ${MT_LINK} ${standins} GTest::gtest GTest::gtest_main GTest::gmock)
  if(NOT MASONRY_TESTS_BY_PROGRAM)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "MASONRY_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
    return()
  endif()
  if(NOT MT_SHARDS)
    set(MT_SHARDS 1)
  endif()
  math(EXPR last "${MT_SHARDS} - 1")
  foreach(shard RANGE ${last})
    set(name ${target})
    if(MT_SHARDS GREATER 1)
      set(name ${target}/${shard})
    endif()
    add_test(NAME ${name} COMMAND ${target} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    # The parts of the longest programs start first.
    set_tests_properties(${name} PROPERTIES COST ${MT_SHARDS} ENVIRONMENT
      "MASONRY_SOURCE_DIR=${PROJECT_SOURCE_DIR};GTEST_TOTAL_SHARDS=${MT_SHARDS};GTEST_SHARD_INDEX=${shard}")
  endforeach()
endfunction()
