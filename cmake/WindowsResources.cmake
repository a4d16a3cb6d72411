# On Windows each program's .exe carries its icon, a manifest (per-monitor DPI
# awareness, the UTF-8 code page, long paths) and a version resource. The
# icon is drawn from the program's pixel-art picture by the host's
# render_icon (TARNVEIL_HOST_RENDER_ICON, which ./dev windows builds first):
# a program built for Windows cannot run here to draw it.
set(TARNVEIL_HOST_RENDER_ICON "" CACHE FILEPATH "render_icon built for the build machine")

function(tarnveil_windows_resources target description picture)
    if(NOT WIN32)
        return()
    endif()
    set(TARNVEIL_RC_NAME ${target})
    set(TARNVEIL_RC_DESCRIPTION "${description}")
    set(TARNVEIL_RC_MANIFEST ${PROJECT_SOURCE_DIR}/packaging/windows/program.manifest)
    set(TARNVEIL_RC_ICON_LINE "")
    set(depends ${TARNVEIL_RC_MANIFEST})
    if(picture AND TARNVEIL_HOST_RENDER_ICON)
        set(ico ${CMAKE_CURRENT_BINARY_DIR}/${target}.ico)
        add_custom_command(OUTPUT ${ico}
            COMMAND ${TARNVEIL_HOST_RENDER_ICON} ${PROJECT_SOURCE_DIR}/${picture} ico ${ico}
            DEPENDS ${PROJECT_SOURCE_DIR}/${picture}
            COMMENT "Drawing ${target}'s icon"
            VERBATIM)
        set(TARNVEIL_RC_ICON_LINE "1 ICON \"${ico}\"")
        list(APPEND depends ${ico})
    elseif(picture)
        message(WARNING "${target}.exe gets no icon: TARNVEIL_HOST_RENDER_ICON is not set")
    endif()
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.rc.in ${rc} @ONLY)
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${depends}")
    target_sources(${target} PRIVATE ${rc})
endfunction()
