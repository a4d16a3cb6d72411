#pragma once

#include <QString>

#include <cstdio>

// Text to a terminal, or to whatever the output is redirected to: UTF-8
// bytes, except in a Windows console, which takes its text as UTF-16 so that
// umlauts and item names show whatever its code page. One file a platform
// beside this one (terminal_posix.cpp, terminal_windows.cpp).
namespace Cli {

void writeText(std::FILE *stream, const QString &text);

} // namespace Cli
