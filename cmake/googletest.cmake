# GoogleTest is built from the source the system ships, with this build's own
# compiler and standard library (a prebuilt copy would tie the tests to the
# library it was built with).
find_path(FUEL_RECORDER_GOOGLETEST_SOURCE CMakeLists.txt
    PATHS /usr/src/googletest
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)

if(FUEL_RECORDER_GOOGLETEST_SOURCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
    add_subdirectory(${FUEL_RECORDER_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
else()
    find_package(GTest REQUIRED)
endif()
