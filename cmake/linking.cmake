# A fully static program starts with far less work than one that loads the
# C++ standard library at run time (Windows builds are static already).
# Unused code is left out, so fewer pages are mapped at start.
option(FUEL_RECORDER_STATIC "Link the program statically" OFF)

if(FUEL_RECORDER_STATIC AND NOT WIN32)
    target_link_options(fuel_recorder PRIVATE -static -Wl,--gc-sections)
    target_compile_options(fuel_recorder PRIVATE -ffunction-sections -fdata-sections)
    target_compile_options(fuel_recorder_core PRIVATE -ffunction-sections -fdata-sections)
endif()
