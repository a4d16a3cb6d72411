# Run by CPack on the staged files, after CPACK_STRIP_FILES has stripped the
# programs and before the package is made: strips them the way Debian's
# dh_strip does, also dropping the .comment and .note sections (the compiler's
# name and version), which nothing reads at run time.
file(GLOB programs LIST_DIRECTORIES false
     "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/bin/*")
if(NOT programs)
    message(FATAL_ERROR "strip_programs: no programs in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(program IN LISTS programs)
    execute_process(
        COMMAND ${CPACK_TARNVEIL_STRIP} --remove-section=.comment --remove-section=.note
                --strip-unneeded ${program}
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "strip_programs: ${CPACK_TARNVEIL_STRIP} failed on ${program}")
    endif()
endforeach()
