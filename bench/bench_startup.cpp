// Start-up in one process: construct, show (with the first paint) and destroy
// an editor's main window, side by side with the bare window of a single line
// box. Built once per editor, each program timing one window as its main()
// makes it; BENCH_EDITOR names the editor.

#include "bench/bench_support.h"
#if defined(BENCH_PARTY)
#include "party_editor/window/party_window.h"
#else
#include "item_editor/window/item_window.h"
#endif

#include <QApplication>

#include <benchmark/benchmark.h>

#include <string>

#ifndef BENCH_EDITOR
#error "BENCH_EDITOR must name the editor"
#endif

namespace {

using namespace BenchSupport;
#if defined(BENCH_PARTY)
using EditorWindow = Vessivar::PartyWindow;
#else
using EditorWindow = Ombrith::ItemWindow;
#endif

constexpr int kRepetitions = 15;

void bareWindow(benchmark::State &state)
{
    for (auto _ : state) {
        auto window = makeBareWindow();
        showAndPaint(*window);
    }
}

void editorWindow(benchmark::State &state)
{
    for (auto _ : state) {
        auto window = std::make_unique<EditorWindow>();
        showAndPaint(*window);
    }
}

// Construction and destruction alone, without show: how much of the figure
// above is building the widgets rather than laying out and painting them.
void editorWindowConstructOnly(benchmark::State &state)
{
    for (auto _ : state) {
        auto window = std::make_unique<EditorWindow>();
        benchmark::DoNotOptimize(window.get());
    }
}

void registerAll()
{
    const std::string editor = BENCH_EDITOR;
    const auto add = [](const std::string &name, void (*fn)(benchmark::State &)) {
        benchmark::RegisterBenchmark(name.c_str(), fn)
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(kRepetitions)
            ->ReportAggregatesOnly(true);
    };
    add("BM_StartupBareWindow", bareWindow);
    add("BM_Startup" + editor + "Window", editorWindow);
    add("BM_Construct" + editor + "Window", editorWindowConstructOnly);
}

} // namespace

int main(int argc, char **argv)
{
    useOffscreenPlatform();
    QApplication app(argc, argv);
    quietSizeHintWarnings();
    registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
