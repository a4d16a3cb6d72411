/*
 * Writes the text to standard output or standard error in the local 8-bit encoding, flushing at
 * once.
 */
#include "common/widgets/program_output.h"

#include <cstdio>

namespace Common::ProgramOutput {

void print(Stream stream, const QString &text)
{
    std::FILE *to = stream == Stream::Output ? stdout : stderr;
    std::fputs(text.toLocal8Bit().constData(), to);
    std::fflush(to);
}

} // namespace Common::ProgramOutput
