// How long listing every move of a position takes (what --moves prints and
// the window's ask searches), beside the driver's one hint on the same
// position: for each puzzle of a file, the position read and every position
// on the driver's way where the eleven rules find nothing (with the advanced
// rules on). Prints the median and the slowest listing of each kind, the
// moves a listing holds, and the median listing over the median hint.
//
//   build/brenlow_moves_bench [FILE]   (default bench/data/qqwing-expert-1000.txt)
#include "BL_Driver.h"
#include "BL_MoveList.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

using namespace brenlow;

namespace {

using TClock = std::chrono::steady_clock;

double Milliseconds(TClock::duration D) { return std::chrono::duration<double, std::milli>(D).count(); }

double Median(std::vector<double> V)
{
    if (V.empty())
        return 0;
    std::sort(V.begin(), V.end());
    return V[V.size() / 2];
}

struct TTimes {
    std::vector<double> List, Hint, Moves;
    double Slowest = 0;
    std::string SlowestPuzzle;

    void Add(TSudoku& Grid, const TDriver& Driver, TMoveList& List, const std::string& Puzzle)
    {
        const auto t0 = TClock::now();
        ListMoves(Grid, Driver.AdvancedRules(), List);
        const double list = Milliseconds(TClock::now() - t0);
        TGame game = TGame::CreateCopy(Grid, Driver);
        const auto t1 = TClock::now();
        (void)NextMove(game, false);
        Hint.push_back(Milliseconds(TClock::now() - t1));
        this->List.push_back(list);
        Moves.push_back(static_cast<double>(List.Moves().size()));
        if (list > Slowest) {
            Slowest = list;
            SlowestPuzzle = Puzzle;
        }
    }
    void Print(const char* What) const
    {
        const double hint = Median(Hint);
        std::printf("%-34s %6zu positions  median %8.3f ms  slowest %9.3f ms  moves (median) %4.0f  "
                    "median list / median hint %.1f\n",
                    What, List.size(), Median(List), Slowest, Median(Moves), hint > 0 ? Median(List) / hint : 0.0);
        if (!SlowestPuzzle.empty())
            std::printf("%34s slowest on %s\n", "", SlowestPuzzle.c_str());
    }
};

} // namespace

int main(int argc, char** argv)
{
    const char* name = argc > 1 ? argv[1] : "bench/data/qqwing-expert-1000.txt";
    std::ifstream file(name);
    if (!file) {
        std::fprintf(stderr, "brenlow_moves_bench: cannot read %s\n", name);
        return 2;
    }
    TTimes read, advanced;
    TMoveList list;
    for (std::string line; std::getline(file, line);) {
        if (line.size() < 81 || line[0] == '#')
            continue;
        std::string p = line.substr(0, 81);
        std::replace(p.begin(), p.end(), '.', '0');
        TSudoku g;
        if (!g.LoadText(p))
            continue;
        TDriver driver;
        driver.SetAdvancedRules(true);
        read.Add(g, driver, list, line.substr(0, 81));
        for (int step = 0; step < 400; ++step) {
            TGame probe = TGame::CreateCopy(g, driver);
            const TRuleId rule = NextMove(probe, false);
            if (rule == TRuleId::None)
                break;
            if (IsAdvancedRule(rule))
                advanced.Add(g, driver, list, line.substr(0, 81));
            (void)NextMove(g, driver, true);
        }
    }
    read.Print("the position read");
    advanced.Print("where the eleven rules stop");
    return 0;
}
