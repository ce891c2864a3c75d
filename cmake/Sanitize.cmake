# SPDX-FileCopyrightText: 2026 The Zentiq developers
# SPDX-License-Identifier: LGPL-2.1-or-later
# Instrumented builds for finding memory faults, undefined behaviour and leaks.
#
#   -DZENTIQ_SANITIZE=ON  every target with AddressSanitizer, UndefinedBehaviorSanitizer
#                         and LeakSanitizer; any report ends the process (scripts/sanitize.sh)
#   -DZENTIQ_FUZZ=ON      the same, plus libFuzzer coverage, and the fuzzers under fuzz/;
#                         needs clang (scripts/fuzz.sh)
#
# The flags go on every target of the tree, libraries included, so that a fault
# in a companion library is caught where it happens rather than where it shows.

option(ZENTIQ_SANITIZE "Build everything with AddressSanitizer, UBSan and LeakSanitizer" OFF)
option(ZENTIQ_FUZZ "Build the libFuzzer fuzzers under fuzz/ (clang only)" OFF)

if(ZENTIQ_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ZENTIQ_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++), "
                        "not ${CMAKE_CXX_COMPILER_ID}")
endif()

if(ZENTIQ_SANITIZE OR ZENTIQ_FUZZ)
    set(ZENTIQ_SANITIZER_FLAGS -fsanitize=address,undefined,leak)
    # gcc leaves float-to-integer overflow out of "undefined"; clang has it in.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        list(APPEND ZENTIQ_SANITIZER_FLAGS -fsanitize=float-cast-overflow)
    endif()
    # A report that the program survives is a report nobody reads: stop at the first.
    add_compile_options(${ZENTIQ_SANITIZER_FLAGS} -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(${ZENTIQ_SANITIZER_FLAGS})
endif()

if(ZENTIQ_FUZZ)
    # Coverage feedback from every library; only the fuzzers link libFuzzer's main.
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Every test of such a build runs with these options, whoever starts ctest:
# halt_on_error and -fno-sanitize-recover make every report fatal, leaks are
# reported when each test program exits, and the suppressions name only code
# that is not ours, each with its reason in the file. The file is included by
# the top-level CTestTestfile, so the options are in ctest's environment
# before any test starts; options the caller set already are kept.
if(ZENTIQ_SANITIZE OR ZENTIQ_FUZZ)
    set(ZENTIQ_LSAN_SUPPRESSIONS ${PROJECT_SOURCE_DIR}/tests/sanitizers/lsan.supp)
    set(ZENTIQ_ASAN_OPTIONS "halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:strict_init_order=1:check_initialization_order=1")
    set(ZENTIQ_UBSAN_OPTIONS "halt_on_error=1:print_stacktrace=1")
    set(ZENTIQ_LSAN_OPTIONS "suppressions=${ZENTIQ_LSAN_SUPPRESSIONS}:print_suppressions=0")
    configure_file(${CMAKE_CURRENT_LIST_DIR}/SanitizerEnvironment.cmake.in
        ${PROJECT_BINARY_DIR}/SanitizerEnvironment.cmake @ONLY)
    # The same for a fuzzer or a test run by hand: source it in a shell.
    file(WRITE ${PROJECT_BINARY_DIR}/sanitizer-environment.sh
        ": \"\${ASAN_OPTIONS:=${ZENTIQ_ASAN_OPTIONS}}\"\n"
        ": \"\${UBSAN_OPTIONS:=${ZENTIQ_UBSAN_OPTIONS}}\"\n"
        ": \"\${LSAN_OPTIONS:=${ZENTIQ_LSAN_OPTIONS}}\"\n"
        "export ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS\n")
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY
        TEST_INCLUDE_FILES ${PROJECT_BINARY_DIR}/SanitizerEnvironment.cmake)
endif()
