# A test of the Debian package built from this (release) build: unpacked
# into a scratch root, both programs run from there, lintian's verdict.
option(FUEL_RECORDER_PACKAGE_TEST "Test the Debian package of this build" OFF)

if(FUEL_RECORDER_PACKAGE_TEST)
    enable_testing()
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    add_test(NAME package.debian
        COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tests/package/debian_package.py ${PROJECT_BINARY_DIR})
endif()
