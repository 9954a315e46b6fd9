// How long the advanced rules take per hint: solves every puzzle of a file
// with the advanced rules on, timing each hint (NextMove without executing),
// and prints the median and the slowest hint of each tier, the slowest
// hint but the nested rule's with its puzzle and rule, and the median and
// slowest time of a whole puzzle (hints and steps).
//
//   build/brenlow_advanced_bench [FILE]   (default bench/data/qqwing-expert-1000.txt)
#include "BL_Driver.h"
#include "BL_RuleTable.h"
#include "BL_Solve.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

using namespace brenlow;

namespace {

double Median(std::vector<double> V)
{
    if (V.empty())
        return 0;
    std::sort(V.begin(), V.end());
    return V[V.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    const char* name = argc > 1 ? argv[1] : "bench/data/qqwing-expert-1000.txt";
    std::ifstream file(name);
    if (!file) {
        std::fprintf(stderr, "brenlow_advanced_bench: cannot read %s\n", name);
        return 2;
    }
    std::vector<std::string> puzzles;
    for (std::string line; std::getline(file, line);)
        if (line.size() == 81)
            puzzles.push_back(line);
    using clock = std::chrono::steady_clock;
    std::vector<double> perTier[RuleTierCount + 1];
    double slowest = 0;
    std::string slowestPuzzle;
    TRuleId slowestRule = TRuleId::None;
    int solved = 0;
    std::vector<double> perPuzzle;
    const auto start = clock::now();
    for (std::string p : puzzles) {
        const auto puzzleStart = clock::now();
        std::replace(p.begin(), p.end(), '.', '0');
        TSudoku g;
        TDriver driver;
        driver.SetAdvancedRules(true);
        g.LoadText(p);
        while (!g.IsSolved() && !g.MarkConflictsOrRefill()) {
            const auto t0 = clock::now();
            const TRuleId rule = NextMove(g, driver, false);
            const double ms = std::chrono::duration<double, std::milli>(clock::now() - t0).count();
            const int tier = rule == TRuleId::None ? RuleTierCount : static_cast<int>(RuleEntry(rule).Tier);
            perTier[tier].push_back(ms);
            if (ms > slowest && (rule == TRuleId::None || IsAdvancedRule(rule)) &&
                rule != TRuleId::NestedContradiction) {
                slowest = ms;
                slowestPuzzle = p;
                slowestRule = rule;
            }
            if (rule == TRuleId::None || NextMove(g, driver, true) == TRuleId::None)
                break;
        }
        solved += g.IsSolved() ? 1 : 0;
        perPuzzle.push_back(std::chrono::duration<double, std::milli>(clock::now() - puzzleStart).count());
    }
    const double total = std::chrono::duration<double, std::milli>(clock::now() - start).count();
    std::vector<double> advanced;
    for (int t = 1; t <= RuleTierCount; ++t)
        advanced.insert(advanced.end(), perTier[t].begin(), perTier[t].end());
    std::printf("%zu puzzles, %d solved, %.3f ms per puzzle (hint and step, with the timing)\n", puzzles.size(),
                solved, total / static_cast<double>(puzzles.size()));
    const char* tiers[] = {"the eleven rules", "patterns", "chains", "forcing chains", "nested contradiction", "none"};
    for (int t = 0; t <= RuleTierCount; ++t)
        std::printf("  %-24s %6zu hints, median %.3f ms, slowest %.3f ms\n", tiers[t], perTier[t].size(),
                    Median(perTier[t]), perTier[t].empty() ? 0.0 : *std::max_element(perTier[t].begin(), perTier[t].end()));
    std::printf("  a whole puzzle: median %.3f ms, slowest %.3f ms\n", Median(perPuzzle),
                *std::max_element(perPuzzle.begin(), perPuzzle.end()));
    std::printf("  advanced hints: median %.3f ms, slowest but the nested rule's %.3f ms (%s on %s)\n", Median(advanced), slowest,
                slowestRule == TRuleId::None ? "no move" : std::string(RuleName(slowestRule)).c_str(),
                slowestPuzzle.c_str());
    return 0;
}
