// Text to a terminal on Linux and other POSIX systems: UTF-8, as the
// terminal and any pipe expect.
#include "cli/terminal.h"

namespace Cli {

void writeText(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace Cli
