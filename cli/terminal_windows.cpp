// Text to a Windows console: WriteConsoleW, which shows every character
// whatever the console's code page; to a file or a pipe, UTF-8 bytes.
#include "cli/terminal.h"

#include <windows.h>

#include <io.h>

namespace Cli {

void writeText(std::FILE *stream, const QString &text)
{
    std::fflush(stream);
    const auto console = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(stream)));
    DWORD mode = 0;
    if (console != INVALID_HANDLE_VALUE && ::GetConsoleMode(console, &mode)) {
        const std::wstring wide = text.toStdWString();
        DWORD written = 0;
        ::WriteConsoleW(console, wide.data(), DWORD(wide.size()), &written, nullptr);
        return;
    }
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace Cli
