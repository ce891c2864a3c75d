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
    add_subdirectory(fuzz)
endif()
