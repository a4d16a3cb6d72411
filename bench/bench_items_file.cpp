// Open and Save of a 280 KB saved state through the item editor's real window
// (Ombrith), on the offscreen platform: the File menu's commands, with the
// Open dialog's answer given in advance.

#include "bench/bench_support.h"
#include "common/core/state_file.h"
#include "common/widgets/dialogs.h"
#include "item_editor/core/inventory.h"
#include "item_editor/window/item_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace BenchSupport;
using Ombrith::ItemWindow;
namespace MessageBox = Common::MessageBox;
namespace Inventory = Ombrith::Inventory;

constexpr int kRepetitions = 15;

struct ItemFile {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("state.zs1"));

    ItemFile()
    {
        if (!writeFile(path, randomImage(kStateSize, 3)))
            qFatal("cannot write %s", qPrintable(path));
    }
};

void trigger(const QObject &window, const char *action)
{
    auto *found = window.findChild<QAction *>(QLatin1String(action));
    if (found == nullptr)
        qFatal("the window has no %s", action);
    found->trigger();
}

QComboBox *firstItemBox(const QObject &window)
{
    auto *box = window.findChild<QComboBox *>(QStringLiteral("cboItems_0"));
    if (box == nullptr)
        qFatal("the window has no cboItems_0");
    return box;
}

bool noProblemShown()
{
    return MessageBox::shownCount() == 0;
}

// File/Open: the dialog's answer, then the check that the file can be read
// and written. The item editor reads no value at Open.
void BM_ItemsOpen(benchmark::State &state)
{
    ItemFile file;
    ItemWindow window;
    showAndPaint(window);
    for (auto _ : state) {
        Common::FileDialog::setNextFileName(file.path);
        trigger(window, "mnuFileOpen");
    }
    if (window.currentFile() != file.path || !noProblemShown())
        state.SkipWithError("Open failed");
}
BENCHMARK(BM_ItemsOpen)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

// File/Save: one read, the inventory written into the image, one atomic
// write. The first item box alternates between two items, so that every Save
// has something to change (a Save that changes nothing writes nothing).
void BM_ItemsSave(benchmark::State &state)
{
    ItemFile file;
    ItemWindow window;
    showAndPaint(window);
    Common::FileDialog::setNextFileName(file.path);
    trigger(window, "mnuFileOpen");
    QComboBox *box = firstItemBox(window);
    int n = 0;
    for (auto _ : state) {
        box->setCurrentIndex(3 + (n++ & 1));
        trigger(window, "mnuFileSave");
    }
    if (!noProblemShown())
        state.SkipWithError("Save failed");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kStateSize);
}
BENCHMARK(BM_ItemsSave)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

// A Save that has nothing to change: the read and the comparison only.
void BM_ItemsSaveUnchanged(benchmark::State &state)
{
    ItemFile file;
    ItemWindow window;
    showAndPaint(window);
    Common::FileDialog::setNextFileName(file.path);
    trigger(window, "mnuFileOpen");
    trigger(window, "mnuFileSave");
    for (auto _ : state)
        trigger(window, "mnuFileSave");
    if (!noProblemShown())
        state.SkipWithError("Save failed");
}
BENCHMARK(BM_ItemsSaveUnchanged)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

// The read alone, as Save does it.
void BM_ItemsReadOnly(benchmark::State &state)
{
    ItemFile file;
    for (auto _ : state) {
        const Common::StateImage image = Common::readStateFile(file.path,
            {Inventory::kSlotTableEnd, Common::kLargestStateSize}, Common::ReadFor::Save);
        benchmark::DoNotOptimize(image.bytes.constData());
    }
}
BENCHMARK(BM_ItemsReadOnly)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

// The atomic write alone, as Save does it: temporary file, write, flush to
// the disk (QSaveFile syncs the data before the rename), rename.
void BM_ItemsWriteOnly(benchmark::State &state)
{
    ItemFile file;
    const QByteArray image = randomImage(kStateSize, 4);
    for (auto _ : state) {
        if (Common::writeStateFile(file.path, image).failed()) {
            state.SkipWithError("write failed");
            break;
        }
    }
}
BENCHMARK(BM_ItemsWriteOnly)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    useOffscreenPlatform();
    QApplication app(argc, argv);
    quietSizeHintWarnings();
    MessageBox::setTestMode(true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return noProblemShown() ? 0 : 1;
}
