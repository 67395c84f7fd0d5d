# A fully static program starts with far less work than one that loads the
# C++ standard library at run time (Windows builds are static already).
# Unused code is left out, so fewer pages are mapped at start.
option(FUEL_RECORDER_STATIC "Link the programs statically" OFF)

if(FUEL_RECORDER_STATIC AND NOT WIN32)
    foreach(program IN ITEMS fuel_recorder fuel_report)
        target_link_options(${program} PRIVATE -static -Wl,--gc-sections)
    endforeach()
    foreach(target IN ITEMS fuel_recorder fuel_report fuel_recorder_core fuel_report_reading fuel_report_figures
            fuel_report_writing fuel_report_page fuel_report_core fuel_record_format fuel_slip_rules fuel_console)
        target_compile_options(${target} PRIVATE -ffunction-sections -fdata-sections)
    endforeach()
endif()
