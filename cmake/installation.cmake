# What `cmake --install` puts where: both programs; on Windows a README at
# the top level, elsewhere the manual pages (compressed, as Debian wants
# them) and the README with the guide as documentation.
include(GNUInstallDirs)

if(WIN32)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/README.txt ${PROJECT_BINARY_DIR}/README.txt
        @ONLY NEWLINE_STYLE CRLF)
    install(FILES ${PROJECT_BINARY_DIR}/README.txt DESTINATION .)
    install(TARGETS fuel_recorder fuel_report RUNTIME DESTINATION .)
    return()
endif()

install(TARGETS fuel_recorder fuel_report RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(FUEL_RECORDER_MANUAL_PAGES
    ${PROJECT_SOURCE_DIR}/src/recorder/fuel_recorder.1
    ${PROJECT_SOURCE_DIR}/src/report/fuel_report.1)
set(documentation_folder ${CMAKE_INSTALL_DATADIR}/doc/fuel-recorder)
set(compressed)
foreach(source IN LISTS FUEL_RECORDER_MANUAL_PAGES ITEMS ${PROJECT_SOURCE_DIR}/packaging/changelog)
    get_filename_component(name ${source} NAME)
    set(target ${PROJECT_BINARY_DIR}/compressed/${name}.gz)
    # -n leaves out the name and time, so the same source gives the same file.
    add_custom_command(OUTPUT ${target}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/compressed
        COMMAND sh -c "gzip -9n < \"$1\" > \"$2\"" gzip ${source} ${target}
        DEPENDS ${source} VERBATIM)
    list(APPEND compressed ${target})
endforeach()
add_custom_target(compressed_documentation ALL DEPENDS ${compressed})
set(pages ${compressed})
list(FILTER pages INCLUDE REGEX "\\.1\\.gz$")
install(FILES ${pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_BINARY_DIR}/compressed/changelog.gz ${PROJECT_SOURCE_DIR}/packaging/copyright
    DESTINATION ${documentation_folder})
# The README and the guide's pages link each other and show the page's
# pictures, so they stay as they are, side by side, for the links to hold.
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${documentation_folder})
file(GLOB guide_pages ${PROJECT_SOURCE_DIR}/docs/*.md ${PROJECT_SOURCE_DIR}/docs/*.png)
install(FILES ${guide_pages} DESTINATION ${documentation_folder}/docs)
