# Checks that everything that names the release names the project's version:
# the newest entry of the Debian changelog, the manual pages' title lines and
# the newest release of each AppStream file. Run as
#   cmake -DVERSION=<version> -DSOURCE_DIR=<packaging folder> -P check_versions.cmake
set(failed FALSE)
string(REPLACE "." "\\." version_re "${VERSION}")

file(STRINGS ${SOURCE_DIR}/debian/changelog first_line LIMIT_COUNT 1)
if(NOT first_line MATCHES "^tarnveil-editors \\(${version_re}\\) ")
    set(failed TRUE)
    message(SEND_ERROR "debian/changelog: the newest entry is \"${first_line}\", not version ${VERSION}")
endif()

foreach(program Vessivar Ombrith tarnveil-cli)
    file(STRINGS ${SOURCE_DIR}/man/${program}.1 title REGEX "^\\.TH ")
    if(NOT title MATCHES "\"tarnveil-editors ${version_re}\"")
        set(failed TRUE)
        message(SEND_ERROR "man/${program}.1: the title line \"${title}\" does not name version ${VERSION}")
    endif()
endforeach()
foreach(program Vessivar Ombrith)
    set(metainfo ${SOURCE_DIR}/org.example.tarnveil_tools.${program}.metainfo.xml)
    file(STRINGS ${metainfo} releases REGEX "<release ")
    list(GET releases 0 newest)
    if(NOT newest MATCHES "version=\"${version_re}\"")
        set(failed TRUE)
        message(SEND_ERROR "${metainfo}: the newest release is \"${newest}\", not version ${VERSION}")
    endif()
endforeach()
if(NOT failed)
    message(STATUS "version ${VERSION} named everywhere")
endif()
