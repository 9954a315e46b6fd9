// Google Benchmark of the Solve command in the main window, on Qt's offscreen
// platform: built-in puzzle 1 solved with every repaint of the grid (one
// after each hint and each step). "moves" is the number of hints and steps
// per command; the time per move is the command's time divided by it.
#include "BL_Fonts.h"
#include "BL_Accessibility.h"
#include "BL_HumanMessage.h"
#include "BL_Main.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using namespace brenlow;

void BM_SolveInWindow(benchmark::State& State)
{
    TAccessibility accessibility;
    TBLHumanMessage messages(accessibility);
    TMainForm form(accessibility, messages);
    form.show();
    QCoreApplication::processEvents();
    double paints = 0;
    for (auto _ : State) {
        State.PauseTiming();
        form.LoadSudoku(1);
        if (TBLHumanMessageForm* m = messages.Form())
            m->hide();
        const int before = form.GridPaints();
        State.ResumeTiming();
        form.ButtonSolveClick();
        State.PauseTiming();
        paints += form.GridPaints() - before - 1; // the last repaint follows the loop
        State.ResumeTiming();
    }
    State.counters["moves"] = benchmark::Counter(paints / 2, benchmark::Counter::kAvgIterations);
    State.counters["per_move"] =
        benchmark::Counter(paints / 2, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SolveInWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    RegisterFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
