// Google Benchmark of the move driver and the Solve loop. A counting
// operator new shows that the loop allocates nothing: the "allocs" counter
// is the number of heap allocations per iteration.
#include "BL_Driver.h"
#include "BL_Solve.h"
#include "BL_Sudoku.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long long> Allocations{0};

} // namespace

void* operator new(std::size_t Size)
{
    Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(Size == 0 ? 1 : Size))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* P) noexcept { std::free(P); }
void operator delete(void* P, std::size_t) noexcept { std::free(P); }

namespace {

using namespace brenlow;

void ReportAllocations(benchmark::State& State, long long Before)
{
    State.counters["allocs"] = benchmark::Counter(static_cast<double>(Allocations.load() - Before),
                                                  benchmark::Counter::kAvgIterations);
}

// One hint and the step after it, on built-in puzzle 1 after 30 steps.
void BM_HintAndStep(benchmark::State& State)
{
    TSudoku middle;
    TDriver driver;
    middle.LoadPuzzle(1);
    for (int n = 0; n < 30; ++n)
        NextMove(middle, driver, /*Execute=*/true);
    TSudoku g;
    const long long before = Allocations.load();
    for (auto _ : State) {
        g.Assign(middle);
        benchmark::DoNotOptimize(NextMove(g, driver, /*Execute=*/false));
        benchmark::DoNotOptimize(NextMove(g, driver, /*Execute=*/true));
    }
    ReportAllocations(State, before);
}
BENCHMARK(BM_HintAndStep);

// The whole Solve loop on one built-in puzzle.
void BM_Solve(benchmark::State& State)
{
    const int number = static_cast<int>(State.range(0));
    TSudoku g;
    const long long before = Allocations.load();
    for (auto _ : State) {
        g.LoadPuzzle(number);
        benchmark::DoNotOptimize(SolveSudoku(g));
    }
    ReportAllocations(State, before);
}
BENCHMARK(BM_Solve)->Arg(1)->Arg(46);

} // namespace

BENCHMARK_MAIN();
