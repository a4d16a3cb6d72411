# The page's build (./dev web): Qt for WebAssembly, zlib and libzstd from the
# cache that packaging/web/build-libraries.sh fills, Debian's emscripten.
set(TARNVEIL_WEB_PREFIX "" CACHE PATH "zlib and libzstd built for WebAssembly")
foreach(library z zstd)
    if(NOT EXISTS ${TARNVEIL_WEB_PREFIX}/lib/lib${library}.a)
        message(FATAL_ERROR "lib${library}.a is not in ${TARNVEIL_WEB_PREFIX}/lib: ./dev web builds it")
    endif()
endforeach()
add_library(ZLIB::ZLIB STATIC IMPORTED GLOBAL)
set_target_properties(ZLIB::ZLIB PROPERTIES IMPORTED_LOCATION ${TARNVEIL_WEB_PREFIX}/lib/libz.a
    INTERFACE_INCLUDE_DIRECTORIES ${TARNVEIL_WEB_PREFIX}/include)
add_library(PkgConfig::ZSTD STATIC IMPORTED GLOBAL)
set_target_properties(PkgConfig::ZSTD PROPERTIES IMPORTED_LOCATION ${TARNVEIL_WEB_PREFIX}/lib/libzstd.a
    INTERFACE_INCLUDE_DIRECTORIES ${TARNVEIL_WEB_PREFIX}/include)

# A page has one thread. A modal dialog's own event loop suspends the
# program through Asyncify and resumes it once answered, so the same code
# reads top-down on the desktop and on the page (the browser's own answers,
# a file chosen or written, come back in as events instead). DYNCALLS lets a
# wait begun in the browser's event callbacks unwind to an export. Its stack of suspended calls needs more room
# than the default. Optimised for size, as Asyncify asks.
function(tarnveil_web_program target)
    target_link_options(${target} PRIVATE "SHELL:-s ASYNCIFY" "SHELL:-s ASYNCIFY_STACK_SIZE=131072"
        "SHELL:-s DYNCALLS=1" -Os)
endfunction()

# A test program of the page's build: it ends when its tests do and says
# with what status. Under Node.js (the tests without a window), it reads the
# real files of the machine. The tests answer every dialog in advance, so
# they need no Asyncify, whose pass is the longest part of a link.
function(tarnveil_web_test target where)
    target_link_options(${target} PRIVATE "SHELL:-s EXIT_RUNTIME=1")
    if(where STREQUAL "node")
        target_link_options(${target} PRIVATE "SHELL:-s NODERAWFS=1")
    endif()
endfunction()
