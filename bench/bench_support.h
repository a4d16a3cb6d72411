#pragma once

#include "common/test_support/state_test_support.h"
#include "common/test_support/window_fixture.h"

// Shared by every benchmark program: the offscreen platform, a quiet message
// handler, synthetic saved states, and the bare window all start-up figures
// are compared against.

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QString>
#include <QWidget>

#ifdef Q_OS_WIN
#include <windows.h>
// psapi.h needs windows.h first.
#include <psapi.h>
#else
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <memory>

namespace BenchSupport {

// Every figure is taken on Qt's offscreen platform unless the caller picked a
// platform of their own: no display is needed, and no window manager or
// compositor adds its own time. Call before the QApplication exists.
inline void useOffscreenPlatform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
}

using TestSupport::quietSizeHintWarnings;

// The size of every synthetic saved state: 280 KB.
inline constexpr qsizetype kStateSize = 286720;

// Saved states for the benchmarks are made as the tests make theirs.
using TestSupport::randomImage;
using TestSupport::writeFile;

// The window every start-up figure is measured against: one top-level widget
// holding a single line box.
inline std::unique_ptr<QWidget> makeBareWindow()
{
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(QStringLiteral("Bare window"));
    auto *box = new QLineEdit(window.get());
    box->setGeometry(8, 8, 200, 24);
    window->resize(216, 40);
    return window;
}

// Shows a window and lets the event loop run once, which delivers the expose
// and paint events: what the user sees when the window first appears.
inline void showAndPaint(QWidget &window)
{
    window.show();
    QCoreApplication::processEvents();
}

// The peak resident set size of this process so far, in KiB.
inline long maxRssKiB()
{
#ifdef Q_OS_WIN
    PROCESS_MEMORY_COUNTERS counters {};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<long>(counters.PeakWorkingSetSize / 1024);
#else
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
#endif
}

// A line on standard error written in one system call, so that a system call
// trace can be cut at it.
inline void traceMarker(const char *text)
{
    const QByteArray line = QByteArray("--- ") + text + '\n';
#ifdef Q_OS_WIN
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
#else
    if (::write(STDERR_FILENO, line.constData(), static_cast<size_t>(line.size())) < 0)
        std::perror("write");
#endif
}

} // namespace BenchSupport
