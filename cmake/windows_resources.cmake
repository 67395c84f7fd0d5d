# Each Windows program carries its version (Properties, Details) and a
# manifest that names the Windows versions it supports and asks for no
# elevation.
if(NOT WIN32)
    return()
endif()
enable_language(RC)

function(fuel_recorder_windows_resources program description)
    set(folder ${PROJECT_BINARY_DIR}/resources)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/program.manifest.in ${folder}/${program}.manifest @ONLY)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/version.rc.in ${folder}/${program}.rc @ONLY)
    target_sources(${program} PRIVATE ${folder}/${program}.rc)
endfunction()

fuel_recorder_windows_resources(fuel_recorder "Records one fuel purchase per run")
fuel_recorder_windows_resources(fuel_report "Fuel consumption and costs per car type")
