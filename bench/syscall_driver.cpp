// Does exactly one Open or one Save of a 280 KB saved state through an
// editor's real window, for a system call trace (strace) to count what that
// costs on the state file. Usage: <program> open|save FOLDER
// The state file FOLDER/state.zs1 is made first; the command itself is framed
// by the lines "--- open" or "--- save" and "--- end" on standard error, each
// written in one system call, so that the trace can be cut there. A Save is
// preceded by an Open (outside the frame), as a user's would be. Built once
// per editor: BENCH_PARTY or BENCH_ITEMS.

#include "bench/bench_support.h"
#if defined(BENCH_PARTY)
#include "bench/party_state.h"
#include "common/widgets/dialogs.h"
#include "party_editor/window/party_window.h"

#elif defined(BENCH_ITEMS)
#include "common/widgets/dialogs.h"
#include "item_editor/window/item_window.h"
#include <QAction>
#include <QComboBox>
using EditorWindow = Ombrith::ItemWindow;
namespace MessageBox = Common::MessageBox;
#else
#error "BENCH_PARTY or BENCH_ITEMS must be defined"
#endif

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <cstring>

namespace {

using namespace BenchSupport;

#if defined(BENCH_PARTY)

using EditorWindow = Vessivar::PartyWindow;
namespace MessageBox = Common::MessageBox;

QByteArray stateImage()
{
    return partyStateImage(1);
}

bool open(EditorWindow &window, const QString &path)
{
    return window.loadFile(path);
}

bool save(EditorWindow &window, const QString &path)
{
    return window.saveTo(path) == Common::EditorWindow::WindowSaveOutcome::Saved;
}

bool changeSomething(EditorWindow &)
{
    return true; // a party Save writes whether or not anything changed
}

bool noProblemShown()
{
    return MessageBox::shownCount() == 0;
}

#else

QByteArray stateImage()
{
    return randomImage(kStateSize, 3);
}

void trigger(EditorWindow &window, const char *action)
{
    if (auto *found = window.findChild<QAction *>(QLatin1String(action)))
        found->trigger();
}

bool open(EditorWindow &window, const QString &path)
{
    Common::FileDialog::setNextFileName(path);
    trigger(window, "mnuFileOpen");
    return window.currentFile() == path;
}

bool save(EditorWindow &window, const QString &)
{
    trigger(window, "mnuFileSave");
    return true;
}

// An item Save that changes nothing writes nothing: choose an item first.
bool changeSomething(EditorWindow &window)
{
    auto *box = window.findChild<QComboBox *>(QStringLiteral("cboItems_0"));
    if (box == nullptr)
        return false;
    box->setCurrentIndex(5);
    return true;
}

bool noProblemShown()
{
    return MessageBox::shownCount() == 0;
}

#endif

} // namespace

int main(int argc, char *argv[])
{
    useOffscreenPlatform();
    QApplication app(argc, argv);
    quietSizeHintWarnings();
    MessageBox::setTestMode(true);

    const bool isSave = argc == 3 && std::strcmp(argv[1], "save") == 0;
    const bool isOpen = argc == 3 && std::strcmp(argv[1], "open") == 0;
    if (!isSave && !isOpen) {
        std::fprintf(stderr, "usage: %s open|save FOLDER\n", argv[0]);
        return 2;
    }
    const QString path
        = QDir(QString::fromLocal8Bit(argv[2])).filePath(QStringLiteral("state.zs1"));
    if (!writeFile(path, stateImage())) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }

    EditorWindow window;
    showAndPaint(window);
    bool ok = true;
    if (isOpen) {
        traceMarker("open");
        ok = open(window, path);
        traceMarker("end");
    } else {
        ok = open(window, path) && changeSomething(window);
        QCoreApplication::processEvents();
        traceMarker("save");
        ok = ok && save(window, path);
        traceMarker("end");
    }
    ok = ok && noProblemShown();
    if (!ok)
        std::fprintf(stderr, "the %s failed\n", argv[1]);
    return ok ? 0 : 1;
}
