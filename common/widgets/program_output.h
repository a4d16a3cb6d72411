#pragma once

#include <QString>

// What an editor prints before its window would start (--help, --version, a
// wrong option): on standard output or standard error, as a program of the
// terminal does. On Windows an editor is a windowed program, which gets no
// console of its own: it writes to the one it was started from, or to the
// pipe or file it was given, and started from Explorer it shows the text in
// a message box (program_output_windows.cpp; elsewhere the C streams,
// program_output_streams.cpp).
namespace Common::ProgramOutput {

enum class Stream { Output, Error };

void print(Stream stream, const QString &text);

} // namespace Common::ProgramOutput
