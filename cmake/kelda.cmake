# Build helpers shared by every folder of the project.
#
# Each area of the platform and of the library is one module: its .cpp files are compiled once into an
# OBJECT library (<name>_obj) and packed as the static library <name>, which tests and benchmarks link.
# The shipped products (kelda_platform, kelda_core, libkelda.so, kelda_erp) are assembled from the same
# objects, so a test of one area builds only that area and what it depends on.

set_property(GLOBAL PROPERTY KELDA_PLATFORM_MODULES "")
set_property(GLOBAL PROPERTY KELDA_CORE_MODULES "")
set_property(GLOBAL PROPERTY KELDA_EXTERNAL_LIBS "")

# kelda_module(<name> GROUP platform|core|erp DIRS <dir>... [EXCLUDE <dir>...] [DEPS <module>...] [LIBS <lib>...]
#              [ON_DEMAND <lib>...] [PCH <header>...] [UNITY <n> UNITY_DIRS <dir>... [UNITY_SKIP <file>...]])
# ON_DEMAND libraries are opened by the module at first use (platform/sys/shared_library.h): the module compiles
# with their headers and its static library links them (tests may call them), but the shared products do not.
# PCH: the headers most of the module's units read, precompiled once for the module; a unit then pays for what is
# its own. UNITY compiles the sources under UNITY_DIRS n to a unit, for folders whose files share no file-local
# name. UNITY_SKIP files of those folders still compile alone: a unit heavy enough to be a batch of its own, or one
# whose macros must precede the first header of its unit, or whose using-directive would reach the units after it.
function(kelda_module name)
  cmake_parse_arguments(M "" "GROUP;UNITY" "DIRS;EXCLUDE;DEPS;LIBS;ON_DEMAND;PCH;UNITY_DIRS;UNITY_SKIP" ${ARGN})
  set(srcs "")
  foreach(d IN LISTS M_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${d}/*.cpp")
    list(APPEND srcs ${found})
  endforeach()
  foreach(x IN LISTS M_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/${x}/")
  endforeach()
  if(NOT srcs)
    set(empty "${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp")
    file(WRITE "${empty}" "// ${name} has no sources yet.\n")
    set(srcs "${empty}")
  endif()
  add_library(${name}_obj OBJECT ${srcs})
  target_link_libraries(${name}_obj PUBLIC kelda_headers ${M_LIBS} ${M_ON_DEMAND})
  if(M_PCH)
    target_precompile_headers(${name}_obj PRIVATE ${M_PCH})
    # GCC 12 reports its known false bounds warnings on the standard library's string code inlined from a
    # precompiled header, which it keeps quiet about when the header is read as a system header (as the tests'
    # options say); the sanitizer build checks the bounds when the code runs.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
      target_compile_options(${name}_obj PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread
        -Wno-restrict)
    endif()
  endif()
  if(M_UNITY)
    set_target_properties(${name}_obj PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${M_UNITY})
    foreach(src IN LISTS srcs)
      set(batched FALSE)
      foreach(d IN LISTS M_UNITY_DIRS)
        if(src MATCHES "^${PROJECT_SOURCE_DIR}/${d}/")
          set(batched TRUE)
        endif()
      endforeach()
      foreach(f IN LISTS M_UNITY_SKIP)
        if(src STREQUAL "${PROJECT_SOURCE_DIR}/${f}")
          set(batched FALSE)
        endif()
      endforeach()
      if(NOT batched)
        set_source_files_properties(${src} TARGET_DIRECTORY ${name}_obj PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endif()
  add_library(${name} STATIC $<TARGET_OBJECTS:${name}_obj>)
  target_link_libraries(${name} PUBLIC kelda_headers ${M_DEPS} ${M_LIBS} ${M_ON_DEMAND} ${CMAKE_DL_LIBS})
  # The ERP stand-in too: a host may link it into a module of its own that it unloads.
  if(M_GROUP STREQUAL "platform" OR M_GROUP STREQUAL "core" OR M_GROUP STREQUAL "erp")
    target_compile_options(${name}_obj PRIVATE ${KELDA_NO_UNIQUE})
  endif()
  if(M_GROUP STREQUAL "platform")
    set_property(GLOBAL APPEND PROPERTY KELDA_PLATFORM_MODULES ${name})
  elseif(M_GROUP STREQUAL "core")
    set_property(GLOBAL APPEND PROPERTY KELDA_CORE_MODULES ${name})
    # The library's objects are hidden in libkelda.so but what carries KELDA_EXPORT.
    set_target_properties(${name}_obj PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  endif()
  set_property(GLOBAL APPEND PROPERTY KELDA_EXTERNAL_LIBS ${M_LIBS})
endfunction()

# kelda_objects(<var> <module>...): the object files of the modules, for a product built from them.
function(kelda_objects var)
  set(objs "")
  foreach(m IN LISTS ARGN)
    list(APPEND objs $<TARGET_OBJECTS:${m}_obj>)
  endforeach()
  set(${var} ${objs} PARENT_SCOPE)
endfunction()

set(KELDA_TEST_UNITY 6 CACHE STRING "Test sources compiled together in one unit (1: each on its own)")

set(KELDA_TEST_PCH <gtest/gtest.h> <gmock/gmock.h> <algorithm> <filesystem> <functional> <map> <memory> <string>
  <vector>)

# The compile options of test code (the test executables, the fuzz targets' replays). What a test runs is the
# library's code, compiled as the build type says; the test's own code is compiled to be checked, not to be fast:
# lightly optimised and without debug information, a unit costs about half the processor time of -O2 -g (the Debug
# and sanitizer builds keep full debug information).
function(kelda_test_compile_options target)
  target_compile_options(${target} PRIVATE "$<$<NOT:$<CONFIG:Debug>>:-O1;-g0>")
  # Every test runs threads (the test framework's own); some areas also get -pthread from the libraries they link,
  # and the one precompiled header must see the macros it defines in every unit.
  target_compile_options(${target} PRIVATE -pthread)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 reports its known false bounds warnings on the standard library's string code inlined from a
    # precompiled header, which it keeps quiet about when the header is read as a system header; the sanitizer
    # build checks the bounds of the tests' own code when they run.
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread
      -Wno-restrict)
  endif()
endfunction()

# kelda_add_test_pch(): the one precompiled header of the test framework's headers that every test executable
# reads, built once for the build (an executable building its own cost about 13 s of processor time apiece).
function(kelda_add_test_pch)
  set(holder "${CMAKE_BINARY_DIR}/kelda_test_pch.cpp")
  if(NOT EXISTS "${holder}")
    file(WRITE "${holder}" "// The holder of the test executables' precompiled header.\n")
  endif()
  add_library(kelda_test_pch OBJECT "${holder}")
  # Compiled as the executables' code is (position-independent executable), so that the header is valid for it.
  set_target_properties(kelda_test_pch PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  target_compile_options(kelda_test_pch PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIE})
  target_link_libraries(kelda_test_pch PRIVATE kelda_headers GTest::gmock GTest::gtest)
  kelda_test_compile_options(kelda_test_pch)
  target_precompile_headers(kelda_test_pch PRIVATE ${KELDA_TEST_PCH})
  # Every test program's main, built once: GoogleTest's, in the host's locale when KELDA_TEST_LOCALE names one.
  add_library(kelda_test_main OBJECT "${PROJECT_SOURCE_DIR}/tests/test_main.cpp")
  set_target_properties(kelda_test_main PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  target_compile_options(kelda_test_main PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIE})
  target_link_libraries(kelda_test_main PRIVATE kelda_headers GTest::gmock GTest::gtest)
  kelda_test_compile_options(kelda_test_main)
  target_precompile_headers(kelda_test_main REUSE_FROM kelda_test_pch)
endfunction()

# No test reaches the machine's print server: its queues (one named like PDF, say) change no result. A test of the
# print server starts a server of its own and names it (tests/fixtures/print_server.h).
set(KELDA_NO_PRINT_SERVER "CUPS_SERVER=${CMAKE_BINARY_DIR}/no-print-server/cups.sock")

# kelda_add_test(LIBS <module>... [SUBFOLDERS] [SEPARATE_UNITS]): one GoogleTest executable per tests/<area>/
# folder, run by CTest. With SUBFOLDERS the area's tests stand in folders by workflow, as its library does, and
# join the one executable; the fixture headers at the area's top are included by name from any of them.
# SEPARATE_UNITS compiles each test source on its own, for an area whose sources still give their own helpers
# the same names.
function(kelda_add_test)
  cmake_parse_arguments(T "SUBFOLDERS;SEPARATE_UNITS" "SHARDS" "LIBS" ${ARGN})
  get_filename_component(area "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
  if(T_SUBFOLDERS)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  else()
    file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  endif()
  if(NOT srcs)
    # A folder whose first test is still being written.
    return()
  endif()
  add_executable(test_${area} ${srcs})
  kelda_test_compile_options(test_${area})
  target_precompile_headers(test_${area} REUSE_FROM kelda_test_pch)
  # A test unit spends most of its time on what every unit of its executable repeats: loading the precompiled
  # framework headers and instantiating the same matchers, printers and library templates. Compiled
  # KELDA_TEST_UNITY to a unit, an executable costs about half as much processor time.
  if(KELDA_TEST_UNITY GREATER 1 AND NOT T_SEPARATE_UNITS)
    set_target_properties(test_${area} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${KELDA_TEST_UNITY})
  endif()
  if(T_SUBFOLDERS)
    target_include_directories(test_${area} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  target_link_libraries(test_${area} PRIVATE ${T_LIBS} kelda_test_main GTest::gmock GTest::gtest)
  # KELDA_HEAVY_TESTS=1 where the heavy sizes run (tests/fixtures/heavy.h).
  set(environment
    "KELDA_FIXTURES=${PROJECT_SOURCE_DIR}/tests/fixtures;KELDA_SOURCE_DIR=${PROJECT_SOURCE_DIR};${KELDA_NO_PRINT_SERVER}")
  if(KELDA_HEAVY_TESTS)
    list(APPEND environment "KELDA_HEAVY_TESTS=1")
  endif()
  add_test(NAME ${area} COMMAND test_${area} --gtest_brief=1)
  set_tests_properties(${area} PROPERTIES
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    ENVIRONMENT "${environment}"
    LABELS test
    TIMEOUT 300)
  # A large area runs as SHARDS parts side by side (gtest's own sharding), each with a longer limit: under
  # the sanitizers on a 2-core machine one binary of it would take too long.
  if(T_SHARDS GREATER 1)
    math(EXPR last "${T_SHARDS} - 1")
    foreach(index RANGE ${last})
      set(name ${area})
      if(index GREATER 0)
        math(EXPR number "${index} + 1")
        set(name ${area}_${number})
        add_test(NAME ${name} COMMAND test_${area} --gtest_brief=1)
        set_tests_properties(${name} PROPERTIES WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
          ENVIRONMENT "${environment}" LABELS test)
      endif()
      set_tests_properties(${name} PROPERTIES TIMEOUT 900
        ENVIRONMENT_MODIFICATION "GTEST_TOTAL_SHARDS=set:${T_SHARDS};GTEST_SHARD_INDEX=set:${index}")
    endforeach()
  endif()
endfunction()

# kelda_add_bench(<name> SOURCES <file>... LIBS <module>...): a Google Benchmark executable. CTest runs
# it once with a tiny minimum time so it cannot rot; real figures come from running it by hand.
function(kelda_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(bench_${name} ${B_SOURCES})
  target_link_libraries(bench_${name} PRIVATE ${B_LIBS} benchmark::benchmark)
  add_test(NAME bench_${name} COMMAND bench_${name} --benchmark_min_time=0.0001)
  set_tests_properties(bench_${name} PROPERTIES LABELS bench TIMEOUT 300
    ENVIRONMENT "KELDA_FIXTURES=${PROJECT_SOURCE_DIR}/tests/fixtures;KELDA_BENCH_SMOKE=1;${KELDA_NO_PRINT_SERVER}")
endfunction()

# Adds every subfolder of <dir> that has a CMakeLists.txt.
function(kelda_add_subfolders dir)
  file(GLOB children RELATIVE "${PROJECT_SOURCE_DIR}/${dir}" "${PROJECT_SOURCE_DIR}/${dir}/*")
  list(SORT children)
  foreach(c IN LISTS children)
    if(EXISTS "${PROJECT_SOURCE_DIR}/${dir}/${c}/CMakeLists.txt")
      add_subdirectory("${dir}/${c}")
    endif()
  endforeach()
endfunction()

# kelda_add_fuzz(<name> SOURCE <file>... LIBS <module>...): a fuzz target, its first file defining
# LLVMFuzzerTestOneInput (the others what it drives that no library holds).
# With KELDA_FUZZ (a clang build, scripts/fuzz) it becomes the libFuzzer program fuzz_<name>; in the normal
# builds it becomes corpus_<name>, a CTest that replays every input kept under tests/fuzz_corpus/<name>/.
function(kelda_add_fuzz name)
  cmake_parse_arguments(F "" "" "SOURCE;LIBS" ${ARGN})
  if(KELDA_FUZZ)
    add_executable(fuzz_${name} ${F_SOURCE})
    target_link_libraries(fuzz_${name} PRIVATE ${F_LIBS})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    set_target_properties(fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}")
    add_dependencies(fuzz_all fuzz_${name})
  else()
    add_executable(corpus_${name} ${F_SOURCE} "${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp")
    kelda_test_compile_options(corpus_${name})
    target_link_libraries(corpus_${name} PRIVATE ${F_LIBS})
    add_test(NAME corpus_${name} COMMAND corpus_${name} "${PROJECT_SOURCE_DIR}/tests/fuzz_corpus/${name}")
    set_tests_properties(corpus_${name} PROPERTIES LABELS test TIMEOUT 300
      ENVIRONMENT "KELDA_FIXTURES=${PROJECT_SOURCE_DIR}/tests/fixtures;KELDA_SOURCE_DIR=${PROJECT_SOURCE_DIR};${KELDA_NO_PRINT_SERVER}")
  endif()
endfunction()
