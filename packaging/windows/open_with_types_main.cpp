// Writes the installer's list of state types (an NSIS include) from the
// format table, at build time:
//
//   open_with_types > open-with-types.nsh
#include "open_with_types.h"

#include <cstdio>

int main()
{
    std::puts("; Written by open_with_types from the format table; not to be edited.");
    std::puts("!macro ForEachStateType MACRO");
    for (const QString &extension : OpenWithTypes::extensions())
        std::printf("    !insertmacro ${MACRO} \"%s\"\n", qPrintable(extension));
    std::puts("!macroend");
    return 0;
}
