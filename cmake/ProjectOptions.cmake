# Warnings and sanitizers shared by every target of the project.
set(TARNVEIL_WARNINGS
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual -Wcast-align
    -Wnull-dereference -Wimplicit-fallthrough)

if(TARNVEIL_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# Every target of ours gets the warnings; Qt's generated sources (moc, rcc)
# are compiled as part of the same target, so only the flags differ per file.
function(tarnveil_target_warnings target)
    target_compile_options(${target} PRIVATE ${TARNVEIL_WARNINGS})
endfunction()

# A static library of ours: its sources, the libraries it links (PUBLIC ones
# reach whoever links it), the warnings, and includes rooted at the project
# ("common/core/state_file.h", "party_editor/window/party_window.h").
function(tarnveil_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
    qt_add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
    tarnveil_target_warnings(${name})
endfunction()

# A Qt Test executable registered with CTest. GUI tests run on the offscreen
# platform so that nobody needs a display to run them.
# In the page's build a test runs under Node.js, or, when it links a window's
# library, in headless Chromium (packaging/web/run-test.js, run-in-browser.py).
function(tarnveil_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    set(ARG_BROWSER OFF)
    foreach(library common_widgets party_window item_window)
        if(library IN_LIST ARG_LIBS)
            set(ARG_BROWSER ON)
        endif()
    endforeach()
    qt_add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES MACOSX_BUNDLE OFF WIN32_EXECUTABLE OFF)
    target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
    tarnveil_target_warnings(${name})
    if(EMSCRIPTEN)
        if(ARG_BROWSER)
            tarnveil_web_test(${name} browser)
            add_test(NAME ${name} COMMAND /usr/bin/python3
                ${PROJECT_SOURCE_DIR}/packaging/web/run-in-browser.py $<TARGET_FILE:${name}>)
        else()
            tarnveil_web_test(${name} node)
            add_test(NAME ${name} COMMAND node --no-experimental-fetch
                ${PROJECT_SOURCE_DIR}/packaging/web/run-test.js $<TARGET_FILE:${name}>)
            set_tests_properties(${name} PROPERTIES ENVIRONMENT "LANG=C;LC_ALL=C")
        endif()
        set_tests_properties(${name} PROPERTIES TIMEOUT 300)
        return()
    endif()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
        TIMEOUT 300)
endfunction()

# The shipping build is hardened as Debian builds its own packages: checked
# string and memory functions, and guarded stacks. (WebAssembly has neither;
# its memory is the browser's sandbox.)
if(NOT TARNVEIL_SANITIZE AND NOT EMSCRIPTEN)
    add_compile_options(
        "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-D_FORTIFY_SOURCE=2>"
        -fstack-protector-strong)
    # MinGW keeps the guard and the checked functions in libssp, which the
    # driver links when it sees the flag at the link too.
    if(WIN32)
        add_link_options(-fstack-protector-strong)
    endif()
endif()
