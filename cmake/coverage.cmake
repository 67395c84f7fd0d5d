# Line and branch coverage of the quick tier, with Clang's source-based
# coverage: every program and test writes its counts as it ends, and
# `coverage_report` sums them by folder (tests/coverage_report.py). A map
# of what no test reaches, not a target.
option(FUEL_RECORDER_COVERAGE "Build with Clang's source-based coverage" OFF)
if(FUEL_RECORDER_COVERAGE)
    add_compile_options(-fprofile-instr-generate -fcoverage-mapping)
    add_link_options(-fprofile-instr-generate)
endif()

# Once every target is known: the report over the counts the tests wrote.
function(fuel_recorder_coverage_report)
    if(NOT FUEL_RECORDER_COVERAGE)
        return()
    endif()
    set(Python3_ROOT_DIR /usr)
    set(Python3_FIND_STRATEGY LOCATION)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    find_program(FUEL_RECORDER_PROFDATA NAMES llvm-profdata-14 llvm-profdata REQUIRED)
    find_program(FUEL_RECORDER_LLVM_COV NAMES llvm-cov-14 llvm-cov REQUIRED)
    set(objects $<TARGET_FILE:fuel_recorder> $<TARGET_FILE:fuel_report> $<TARGET_FILE:unit_tests>)
    foreach(target IN ITEMS entry_reading number_text_form dialogue record_lines exports sheets judging outputs)
        list(APPEND objects $<TARGET_FILE:${target}_fuzzer>)
    endforeach()
    add_custom_target(coverage_report
        COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tests/coverage_report.py
            --profiles ${PROJECT_BINARY_DIR}/profiles --profdata ${FUEL_RECORDER_PROFDATA}
            --llvm-cov ${FUEL_RECORDER_LLVM_COV} --sources ${PROJECT_SOURCE_DIR}/src
            --write ${PROJECT_BINARY_DIR}/coverage.txt ${objects}
        USES_TERMINAL
        VERBATIM)
endfunction()
