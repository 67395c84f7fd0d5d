# The packages users get: a ZIP archive for Windows (the programs and a
# README at its top level) and a Debian package of the static release build.
set(CPACK_PACKAGE_NAME fuel-recorder)
set(CPACK_PACKAGE_VENDOR "Fuel purchase recorder developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "record fuel purchases and report consumption per car")
set(CPACK_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)

if(WIN32)
    set(CPACK_GENERATOR ZIP)
else()
    set(CPACK_GENERATOR DEB)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Fuel purchase recorder developers <developers@fuel-recorder.invalid>")
    set(CPACK_DEBIAN_PACKAGE_SECTION utils)
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
        "fuel_recorder asks for one fuel purchase per run (the date, the car type,\n"
        "the odometer reading, the litres and the total cost), shows it back and\n"
        "appends it as one tab-separated line to ostrelin.txt in the current\n"
        "directory, flushed to the disk before it says thank you, and tells a\n"
        "purchase that looks like a slip.\n"
        ".\n"
        "fuel_report reads that file, the exports of other fuel apps and people's\n"
        "own sheets, and shows the consumption and costs of each car type: per\n"
        "purchase, per month and year, over any range of dates, and the lasting\n"
        "changes in its consumption, as a table, tab-separated values, SVG charts\n"
        "and one self-contained HTML page. It names the slips of a log kept by\n"
        "hand (a mistyped reading, a top-up, a fill not recorded, a car type\n"
        "typed another way) and keeps every figure right.")
    # Lintian's overrides belong in the package alone, not in a person's
    # own prefix: a component that only the package installs.
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME fuel-recorder
        COMPONENT debian_package EXCLUDE_FROM_ALL)
    set(CPACK_INSTALL_CMAKE_PROJECTS
        "${PROJECT_BINARY_DIR};${PROJECT_NAME};ALL;/" "${PROJECT_BINARY_DIR};${PROJECT_NAME};debian_package;/")
    # The programs are linked statically: they need nothing at run time.
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "")
endif()
include(CPack)
