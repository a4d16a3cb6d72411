// Whole-process start-up: a program that starts, shows one window on the
// offscreen platform, lets the event loop paint it once and exits. Timed from
// outside (hyperfine) and asked for its own peak memory (--max-rss prints the
// peak resident set size in KiB); --phases prints how long, in milliseconds,
// the QApplication, the window's construction, its show with the first paint
// and its destruction took; --widgets prints how many widgets the window holds, and how
// many of them are line boxes and labels. Built three times: the bare window, and each editor's
// main window set up as its main() sets it up.

#include "bench/bench_support.h"

#if defined(BENCH_PARTY)
#include "party_editor/window/party_window.h"
#elif defined(BENCH_ITEMS)
#include "item_editor/window/item_window.h"
#endif

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>

#include <cstdio>
#include <cstring>

int main(int argc, char *argv[])
{
    QElapsedTimer clock;
    clock.start();
    BenchSupport::useOffscreenPlatform();
    QApplication app(argc, argv);
    BenchSupport::quietSizeHintWarnings();
    const bool reportRss = argc > 1 && std::strcmp(argv[1], "--max-rss") == 0;
    const bool reportPhases = argc > 1 && std::strcmp(argv[1], "--phases") == 0;
    const bool reportWidgets = argc > 1 && std::strcmp(argv[1], "--widgets") == 0;
    const qint64 appReady = clock.nsecsElapsed();
    qint64 constructed = 0;
    qint64 shown = 0;
    {
#if defined(BENCH_PARTY)
        Vessivar::PartyWindow::setUpApplication();
        Vessivar::PartyWindow window;
#elif defined(BENCH_ITEMS)
        Ombrith::ItemWindow::setUpApplication();
        Ombrith::ItemWindow window;
#else
        const auto bare = BenchSupport::makeBareWindow();
        QWidget &window = *bare;
#endif
        constructed = clock.nsecsElapsed();
        BenchSupport::showAndPaint(window);
        shown = clock.nsecsElapsed();
        if (reportWidgets) {
            std::printf("widgets %lld line-boxes %lld labels %lld\n",
                static_cast<long long>(window.findChildren<QWidget *>().size() + 1),
                static_cast<long long>(window.findChildren<QLineEdit *>().size()),
                static_cast<long long>(window.findChildren<QLabel *>().size()));
        }
    }
    const qint64 destroyed = clock.nsecsElapsed();
    if (reportPhases) {
        const auto ms = [](qint64 ns) { return static_cast<double>(ns) / 1e6; };
        std::printf("application %.2f construct %.2f show %.2f destroy %.2f\n", ms(appReady),
            ms(constructed - appReady), ms(shown - constructed), ms(destroyed - shown));
    }
    if (reportRss)
        std::printf("%ld\n", BenchSupport::maxRssKiB());
    return 0;
}
