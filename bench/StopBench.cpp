// How soon a stopped search ends: solves each puzzle of a file with the
// advanced rules on a thread of its own, asks it to stop at a random moment
// inside its solve, and times the wait from the request to the thread's
// end. Prints the median, the 99th percentile and the slowest wait, with
// the puzzle and the rule it was searching.
//
//   build/brenlow_stop_bench [FILE [ROUNDS]]   (default bench/data/hardest-known.txt, 10)
#include "BL_Driver.h"
#include "BL_RuleTable.h"
#include "BL_Stop.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace brenlow;

namespace {

using TClock = std::chrono::steady_clock;

double Milliseconds(TClock::duration D) { return std::chrono::duration<double, std::milli>(D).count(); }

// The time a whole solve of Puzzle takes, with nothing stopping it.
double SolveTime(const std::string& Puzzle)
{
    TSudoku g;
    TDriver driver;
    driver.SetAdvancedRules(true);
    g.LoadText(Puzzle);
    const auto start = TClock::now();
    while (!g.IsSolved() && !g.MarkConflictsOrRefill() && NextMove(g, driver, true) != TRuleId::None) {
    }
    return Milliseconds(TClock::now() - start);
}

} // namespace

int main(int argc, char** argv)
{
    const char* name = argc > 1 ? argv[1] : "bench/data/hardest-known.txt";
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
    std::ifstream file(name);
    if (!file) {
        std::fprintf(stderr, "brenlow_stop_bench: cannot read %s\n", name);
        return 2;
    }
    std::vector<std::string> puzzles;
    for (std::string line; std::getline(file, line);)
        if (line.size() == 81) {
            std::replace(line.begin(), line.end(), '.', '0');
            puzzles.push_back(line);
        }
    std::mt19937 random(1);
    struct TWait {
        double Ms;
        std::size_t Puzzle;
        TRuleId Rule;
    };
    std::vector<TWait> waits;
    for (std::size_t p = 0; p < puzzles.size(); ++p) {
        const double whole = SolveTime(puzzles[p]);
        for (int r = 0; r < rounds; ++r) {
            std::atomic<TRuleId> searching{TRuleId::None};
            std::jthread solver([&](std::stop_token Stop) {
                const TSearchStop scope(Stop);
                TSudoku g;
                TDriver driver;
                driver.SetAdvancedRules(true);
                g.LoadText(puzzles[p]);
                while (!Stop.stop_requested() && !g.IsSolved() && !g.MarkConflictsOrRefill() &&
                       NextMove(g, driver, true) != TRuleId::None)
                    searching = driver.LastRule;
            });
            std::uniform_real_distribution<double> at(0, whole);
            std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(at(random)));
            const auto asked = TClock::now();
            solver.request_stop();
            solver.join();
            waits.push_back({Milliseconds(TClock::now() - asked), p, searching.load()});
        }
    }
    std::sort(waits.begin(), waits.end(), [](const TWait& A, const TWait& B) { return A.Ms < B.Ms; });
    const TWait& slowest = waits.back();
    std::printf("%zu stops on %zu puzzles: median %.3f ms, 99th percentile %.3f ms, slowest %.3f ms "
                "(puzzle %zu, after %s)\n",
                waits.size(), puzzles.size(), waits[waits.size() / 2].Ms, waits[waits.size() * 99 / 100].Ms,
                slowest.Ms, slowest.Puzzle + 1,
                slowest.Rule == TRuleId::None ? "no move yet" : std::string(RuleName(slowest.Rule)).c_str());
    return 0;
}
