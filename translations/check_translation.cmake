# Runs lupdate over a copy of a catalogue and fails when the copy changes
# (a text was added to the sources or left them) or when the catalogue has a
# message that is unfinished, vanished or obsolete.
file(MAKE_DIRECTORY ${WORK_DIR})
get_filename_component(name ${TS_FILE} NAME)
set(copy ${WORK_DIR}/${name})
file(COPY_FILE ${TS_FILE} ${copy})
execute_process(
    COMMAND ${LUPDATE} -locations none -no-ui-lines -tr-function-alias translate+=PHRASE ${SOURCES} -ts ${copy}
    WORKING_DIRECTORY ${SOURCE_DIR}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "lupdate failed:\n${output}")
endif()
file(READ ${TS_FILE} before)
file(READ ${copy} after)
string(REGEX MATCHALL "type=\"(unfinished|vanished|obsolete)\"" open "${after}")
list(LENGTH open open_count)
if(NOT before STREQUAL after OR open_count GREATER 0)
    execute_process(COMMAND diff -u ${TS_FILE} ${copy} OUTPUT_VARIABLE difference)
    message(FATAL_ERROR "${name} is not complete: ${open_count} message(s) unfinished, "
        "vanished or obsolete, or the sources' texts differ from it. Run ./dev translations, "
        "translate what it marks unfinished, and commit the catalogue.\n${output}\n${difference}")
endif()
message(STATUS "${name}: every text of the sources is translated")
