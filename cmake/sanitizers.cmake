# Sanitizers for the whole build: every target, the tests and the fuzzers.
option(FUEL_RECORDER_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(FUEL_RECORDER_FUZZ "Build the fuzz targets as libFuzzer fuzzers (Clang)" OFF)
set(FUEL_RECORDER_FUZZ_SECONDS 40 CACHE STRING "How long each fuzzer test runs")
option(FUEL_RECORDER_DEEP "The deep tier's tests too: the Windows build under Wine" OFF)

if(FUEL_RECORDER_SANITIZE OR FUEL_RECORDER_FUZZ)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
if(FUEL_RECORDER_FUZZ)
    # Coverage for the fuzzer in every object; only the fuzzers link its main.
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
