// Open and Save of a 280 KB saved state through the party editor's real window
// (Vessivar), on the offscreen platform, and the part of an Open that is not
// the read: putting a pre-read image into the window's boxes.

#include "bench/bench_support.h"
#include "bench/party_state.h"
#include "party_editor/state_codec/field_codec.h"
#include "party_editor/window/party_window.h"

#include "common/core/state_file.h"
#include "common/test_support/fake_bridge.h"
#include "common/test_support/fake_retroarch.h"
#include "common/test_support/real_retroarch.h"
#include "common/widgets/dialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QStatusBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace {

using namespace BenchSupport;
using Vessivar::PartyWindow;
namespace Codec = Vessivar::Codec;

constexpr int kRepetitions = 15;

// Two different states, so that every Open changes what the boxes show; an
// Open of the same file again could take shortcuts a real one does not.
struct PartyFiles {
    QTemporaryDir dir;
    std::array<QString, 2> paths;
    std::array<QByteArray, 2> images;

    explicit PartyFiles(std::array<QByteArray, 2> states = {partyStateImage(1), partyStateImage(2)},
        const QString &suffix = QStringLiteral("zst"))
        : images(std::move(states))
    {
        for (std::size_t i = 0; i < paths.size(); ++i) {
            paths[i] = dir.filePath(QStringLiteral("state%1.%2").arg(i).arg(suffix));
            if (!writeFile(paths[i], images[i]))
                qFatal("cannot write %s", qPrintable(paths[i]));
        }
    }
};

// Opens the two files in turn, one Open an iteration.
void openInTurn(benchmark::State &state, const PartyFiles &files)
{
    PartyWindow window;
    showAndPaint(window);
    std::size_t n = 0;
    for (auto _ : state) {
        if (!window.loadFile(files.paths[n++ & 1])) {
            state.SkipWithError("Open failed");
            break;
        }
    }
}

// File/Open: one read of the whole file and 202 values into the boxes.
void BM_PartyOpen(benchmark::State &state)
{
    const PartyFiles files;
    openInTurn(state, files);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kStateSize);
}
BENCHMARK(BM_PartyOpen)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

// Open followed by the event loop's turn, which repaints the visible panel.
void BM_PartyOpenAndRepaint(benchmark::State &state)
{
    PartyFiles files;
    PartyWindow window;
    showAndPaint(window);
    std::size_t n = 0;
    for (auto _ : state) {
        if (!window.loadFile(files.paths[n++ & 1])) {
            state.SkipWithError("Open failed");
            break;
        }
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_PartyOpenAndRepaint)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

// File/Save: one read, the patch from the boxes, one atomic write, and the
// written image shown in the boxes.
void BM_PartySave(benchmark::State &state)
{
    PartyFiles files;
    PartyWindow window;
    showAndPaint(window);
    if (!window.loadFile(files.paths[0])) {
        state.SkipWithError("Open failed");
        return;
    }
    for (auto _ : state) {
        if (window.saveTo(files.paths[0]) != Common::EditorWindow::WindowSaveOutcome::Saved) {
            state.SkipWithError("Save failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kStateSize);
}
BENCHMARK(BM_PartySave)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

// Open and Save of another emulator's state: a Snes9x slot file (gzip) and a
// RetroArch state (RZIP version 1 around a container), each holding 823407
// bytes once unpacked. Open unpacks once; Save unpacks, packs again and
// unpacks what it packed to compare, before the atomic write.
using TestSupport::Emulators::Chain;

// The party state's work RAM in another emulator's state, two of them.
PartyFiles emulatorFiles(Chain chain, WorkRam ram = WorkRam::Random)
{
    return PartyFiles({emulatorPartyState(chain, 1, ram), emulatorPartyState(chain, 2, ram)},
        QStringLiteral("state"));
}

void BM_PartyOpenEmulator(benchmark::State &state, Chain chain)
{
    const PartyFiles files = emulatorFiles(chain);
    openInTurn(state, files);
}
BENCHMARK_CAPTURE(BM_PartyOpenEmulator, Snes9xGzip, Chain::Snes9xGzip)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_PartyOpenEmulator, RetroArchRzip, Chain::RetroArchRzip1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
// Debian's bsnes-mercury core as RetroArch saves it (RZIP version 1 around
// the v094 serializer, 384040 bytes), and the bsnes program's archive of one
// run-length coded state: the decoding and, at Save, the coding again.
BENCHMARK_CAPTURE(BM_PartyOpenEmulator, MercuryRzip, Chain::MercuryRetroArchRzip1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_PartyOpenEmulator, BsnesArchive, Chain::BsnesArchive)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
// A Mednafen slot (gzip around its sections, walked by name) and snes9x2005's
// raw data (known by its length, 562192 bytes).
BENCHMARK_CAPTURE(BM_PartyOpenEmulator, MednafenSlot, Chain::MednafenGzip)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_PartyOpenEmulator, Snes9x2005, Chain::Snes9x2005)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

void BM_PartySaveEmulator(benchmark::State &state, Chain chain, WorkRam ram)
{
    const PartyFiles files = emulatorFiles(chain, ram);
    PartyWindow window;
    showAndPaint(window);
    if (!window.loadFile(files.paths[0])) {
        state.SkipWithError("Open failed");
        return;
    }
    // Each Save has a new amount of gold to write: a Save of what the file
    // already holds would leave every RZIP chunk as it was.
    auto *gold = window.control<QLineEdit>(QStringLiteral("txtGP"));
    std::size_t n = 0;
    for (auto _ : state) {
        gold->setText((n++ & 1) != 0 ? QStringLiteral("1000") : QStringLiteral("2000"));
        if (window.saveTo(files.paths[0]) != Common::EditorWindow::WindowSaveOutcome::Saved) {
            state.SkipWithError("Save failed");
            break;
        }
    }
}
BENCHMARK_CAPTURE(BM_PartySaveEmulator, Snes9xGzip, Chain::Snes9xGzip, WorkRam::Random)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_PartySaveEmulator, RetroArchRzip, Chain::RetroArchRzip1, WorkRam::Random)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_PartySaveEmulator, MercuryRzip, Chain::MercuryRetroArchRzip1, WorkRam::Random)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_PartySaveEmulator, BsnesArchive, Chain::BsnesArchive, WorkRam::Random)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_PartySaveEmulator, MednafenSlot, Chain::MednafenGzip, WorkRam::Random)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_PartySaveEmulator, Snes9x2005, Chain::Snes9x2005, WorkRam::Random)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_PartySaveEmulator, Snes9xGzipSampleRam, Chain::Snes9xGzip, WorkRam::Sample)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(
    BM_PartySaveEmulator, RetroArchRzipSampleRam, Chain::RetroArchRzip1, WorkRam::Sample)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

// The read alone, as Open and Save do it: what the file costs.
void BM_PartyReadOnly(benchmark::State &state)
{
    PartyFiles files;
    const Common::StateSize size {Codec::minimumStateSize(), Common::kLargestStateSize};
    for (auto _ : state) {
        Common::StateImage image
            = Common::readStateFile(files.paths[0], size, Common::ReadFor::Open);
        benchmark::DoNotOptimize(image.bytes.constData());
    }
}
BENCHMARK(BM_PartyReadOnly)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

// The atomic write alone, as Save does it: temporary file, write, flush to
// the disk (QSaveFile syncs the data before the rename), rename.
void BM_PartyWriteOnly(benchmark::State &state)
{
    PartyFiles files;
    for (auto _ : state) {
        if (Common::writeStateFile(files.paths[0], files.images[0]).failed()) {
            state.SkipWithError("write failed");
            break;
        }
    }
}
BENCHMARK(BM_PartyWriteOnly)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

// The load into the window beyond the read: a pre-read image put into the
// boxes, as Open does once it holds the bytes. Two images alternate so that
// every box changes every time.
void BM_PartyShowImage(benchmark::State &state)
{
    PartyFiles files;
    PartyWindow window;
    showAndPaint(window);
    Vessivar::FieldBoxes &view = window.boxes(); // every panel built: every box takes its value
    std::size_t n = 0;
    for (auto _ : state)
        view.showState(files.images[n++ & 1]);
}
BENCHMARK(BM_PartyShowImage)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

// The same, with the repaint of the visible panel that follows it.
void BM_PartyShowImageAndRepaint(benchmark::State &state)
{
    PartyFiles files;
    PartyWindow window;
    showAndPaint(window);
    Vessivar::FieldBoxes &view = window.boxes(); // every panel built: every box takes its value
    std::size_t n = 0;
    for (auto _ : state) {
        view.showState(files.images[n++ & 1]);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_PartyShowImageAndRepaint)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

// A game running in RetroArch: File/Connect (GET_STATUS and the reads of the
// fields' work RAM, two requests on loopback) and a Save of one field (the
// status and the reads again, one write and its read back), against the
// tests' fake RetroArch and, where it is installed, Debian's real one
// running the samples' test program (which answers between its frames); and
// the same through the tests' fake usb2snes bridge (Name, AppVersion,
// DeviceList, Attach, Info, then the reads; a write, then its read back).
enum class Peer { Fake, Real, FakeBridge };

struct GamePeer {
    std::unique_ptr<TestSupport::FakeRetroArch> fake;
    std::unique_ptr<TestSupport::FakeBridge> bridge;
    std::unique_ptr<TestSupport::RealRetroArch> real;
    QString address;
    QString missing;

    explicit GamePeer(Peer peer)
    {
        if (peer == Peer::Fake) {
            fake = std::make_unique<TestSupport::FakeRetroArch>();
            address = fake->address();
            return;
        }
        if (peer == Peer::FakeBridge) {
            bridge = std::make_unique<TestSupport::FakeBridge>();
            address = bridge->address();
            return;
        }
        const QString samples = QStringLiteral(TARNVEIL_SAMPLES_DIR);
        missing = TestSupport::RealRetroArch::missing(samples);
        if (!missing.isEmpty())
            return;
        real = std::make_unique<TestSupport::RealRetroArch>(samples);
        if (!real->started())
            missing = QStringLiteral("RetroArch did not start");
        address = real->address();
    }
};

// The window reads and writes a running game off its thread: the events go
// on until it has its answer.
bool answered(const PartyWindow &window)
{
    while (window.isWaiting())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return window.statusBar()->currentMessage().isEmpty();
}

void BM_PartyConnectToGame(benchmark::State &state, Peer which)
{
    const GamePeer peer(which);
    if (!peer.missing.isEmpty()) {
        state.SkipWithError(qPrintable(peer.missing));
        return;
    }
    PartyWindow window;
    showAndPaint(window);
    for (auto _ : state) {
        if (!window.loadFile(peer.address) || !answered(window) || window.currentFile().isEmpty()) {
            state.SkipWithError("Connect failed");
            break;
        }
    }
}
BENCHMARK_CAPTURE(BM_PartyConnectToGame, Fake, Peer::Fake)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_PartyConnectToGame, RealRetroArch, Peer::Real)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_PartyConnectToGame, FakeBridge, Peer::FakeBridge)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

void BM_PartySaveOneFieldToGame(benchmark::State &state, Peer which)
{
    const GamePeer peer(which);
    if (!peer.missing.isEmpty()) {
        state.SkipWithError(qPrintable(peer.missing));
        return;
    }
    PartyWindow window;
    showAndPaint(window);
    if (!window.openChosenFile(peer.address) || !answered(window)
        || window.currentFile().isEmpty()) {
        state.SkipWithError("Connect failed");
        return;
    }
    (void)window.boxes(); // every panel built, the gold's box among them
    auto *gold = window.findChild<QLineEdit *>(QStringLiteral("txtGP"));
    if (gold == nullptr) {
        state.SkipWithError("no gold box");
        return;
    }
    std::size_t n = 0;
    for (auto _ : state) {
        // Another value each time, so that each Save writes the field.
        gold->setText(QString::number(1000 + (n++ & 1)));
        if (window.saveTo(window.currentFile()) != PartyWindow::WindowSaveOutcome::Started
            || !answered(window) || window.isWindowModified()) {
            state.SkipWithError("Save failed");
            break;
        }
    }
}
BENCHMARK_CAPTURE(BM_PartySaveOneFieldToGame, Fake, Peer::Fake)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_PartySaveOneFieldToGame, RealRetroArch, Peer::Real)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_PartySaveOneFieldToGame, FakeBridge, Peer::FakeBridge)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    useOffscreenPlatform();
    QApplication app(argc, argv);
    quietSizeHintWarnings();
    Common::MessageBox::setTestMode(true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return Common::MessageBox::shownCount() == 0 ? 0 : 1;
}
