#include "common/widgets/program_output.h"

#include <QCoreApplication>

#include <windows.h>

namespace Common::ProgramOutput {
namespace {

// The handle a windowed program writes its text to: one it was handed (a
// pipe, a file), else the console of the program that started it, else none.
HANDLE handleOf(Stream stream)
{
    const DWORD which = stream == Stream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE;
    const HANDLE given = ::GetStdHandle(which);
    if (given != nullptr && given != INVALID_HANDLE_VALUE)
        return given;
    if (!::AttachConsole(ATTACH_PARENT_PROCESS) && ::GetLastError() != ERROR_ACCESS_DENIED)
        return nullptr; // no console: started from Explorer or a shortcut
    const HANDLE console = ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    return console == INVALID_HANDLE_VALUE ? nullptr : console;
}

} // namespace

void print(Stream stream, const QString &text)
{
    const HANDLE to = handleOf(stream);
    if (to == nullptr) {
        const QString title = QCoreApplication::applicationName();
        ::MessageBoxW(nullptr, reinterpret_cast<const wchar_t *>(text.utf16()),
            reinterpret_cast<const wchar_t *>(title.utf16()),
            MB_OK | (stream == Stream::Output ? MB_ICONINFORMATION : MB_ICONWARNING));
        return;
    }
    DWORD written = 0;
    DWORD mode = 0;
    if (::GetConsoleMode(to, &mode)) {
        // A console shows every character as it is.
        ::WriteConsoleW(to, text.utf16(), DWORD(text.size()), &written, nullptr);
        return;
    }
    // A pipe or a file reads UTF-8, as the CLI's output does.
    const QByteArray bytes = text.toUtf8();
    ::WriteFile(to, bytes.constData(), DWORD(bytes.size()), &written, nullptr);
}

} // namespace Common::ProgramOutput
