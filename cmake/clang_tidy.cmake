# A test that runs clang-tidy's checks (.clang-tidy) over the program and
# its tests, with this build's compile commands.
option(FUEL_RECORDER_CLANG_TIDY_TEST "Check the sources with clang-tidy as a test" OFF)

if(FUEL_RECORDER_CLANG_TIDY_TEST)
    find_program(FUEL_RECORDER_CLANG_TIDY NAMES clang-tidy clang-tidy-14 REQUIRED)
    file(GLOB_RECURSE tidy_sources CONFIGURE_DEPENDS
        ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/tests/*.cpp)
    # What only Windows builds compile is checked where they are built.
    list(FILTER tidy_sources EXCLUDE REGEX "_windows\\.cpp$")
    add_test(NAME clang_tidy
        COMMAND ${FUEL_RECORDER_CLANG_TIDY} -p ${PROJECT_BINARY_DIR} --quiet ${tidy_sources})
endif()
