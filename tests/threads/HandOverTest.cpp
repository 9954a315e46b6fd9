// The hand-over from a job's thread to the window's, with the model's
// searches on the job's side: run in every build, and in the
// ThreadSanitizer build (build-tsan), where a data race fails it.
#include "BL_Driver.h"
#include "BL_HandOver.h"
#include "BL_Solutions.h"
#include "BL_Solve.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace brenlow::test {
namespace {

// The window's side: a thread that waits for word of a posted value, as
// the window's event loop waits for a queued call.
class TWindowSide {
public:
    void Notify()
    {
        {
            std::lock_guard lock(FMutex);
            ++FWords;
        }
        FWoken.notify_one();
    }
    // Waits for word (false after Timeout).
    bool Wait(std::chrono::milliseconds Timeout)
    {
        std::unique_lock lock(FMutex);
        if (!FWoken.wait_for(lock, Timeout, [this] { return FWords > 0; }))
            return false;
        --FWords;
        return true;
    }

private:
    std::mutex FMutex;
    std::condition_variable FWoken;
    int FWords = 0;
};

struct TProgress {
    TSudoku Grid;
    bool End = false;
    TSolveResult Result = TSolveResult::Stuck;
};

// Solve's loop on the job's thread, each hint and step posted as a copy.
class TPosting final : public TSolveListener {
public:
    TPosting(THandOver<TProgress>& HandOver, std::stop_token Stop) : FHandOver(HandOver), FStop(std::move(Stop)) {}
    void HintFound(const TSudoku& Grid, TRuleId) override { Post(Grid); }
    void StepMade(const TSudoku& Grid, TRuleId) override { Post(Grid); }
    [[nodiscard]] bool Stopped() const override { return FStop.stop_requested(); }
    int Posted = 0;

private:
    void Post(const TSudoku& Grid)
    {
        TProgress p;
        p.Grid.AdoptMoveFrom(Grid);
        if (FHandOver.Post(std::move(p), FStop))
            ++Posted;
    }
    THandOver<TProgress>& FHandOver;
    std::stop_token FStop;
};

constexpr char Expert[] = "2....8.......1.....4..5.9..92...1..85...7.1...3.....5.........38..74..1..572...8.";

TEST(HandOverTest, EveryHintAndStepOfASolveArrivesInOrder)
{
    TWindowSide window;
    THandOver<TProgress> handOver([&window] { window.Notify(); });
    TSudoku start;
    ASSERT_TRUE(start.LoadText(Expert));
    TDriver advanced;
    advanced.SetAdvancedRules(true);
    TGame expected = TGame::CreateCopy(start, advanced);
    ASSERT_EQ(SolveSudoku(expected.Grid, expected.Driver), TSolveResult::Solved);

    std::atomic<int> posted = 0;
    std::jthread job([&handOver, &posted, game = TGame::CreateCopy(start, advanced)](std::stop_token Stop) mutable {
        TSudoku& grid = game.Grid;
        TPosting posting(handOver, Stop);
        TProgress end;
        end.Result = SolveSudoku(grid, game.Driver, &posting);
        end.End = true;
        end.Grid.AdoptMoveFrom(grid);
        handOver.Post(std::move(end), Stop);
        posted = posting.Posted;
    });
    // The window's side adopts each copy, as the window does before a repaint.
    TSudoku shown = TSudoku::CreateCopy(start);
    int taken = 0, filled = 0;
    for (bool end = false; !end;) {
        ASSERT_TRUE(window.Wait(std::chrono::seconds(30))) << "no word after " << taken << " values";
        std::optional<TProgress> p = handOver.Take();
        ASSERT_TRUE(p);
        shown.AdoptMoveFrom(p->Grid);
        int values = 0;
        for (const TSudField& c : shown.Cells)
            values += c.Digits.Count() == 1;
        EXPECT_GE(values, filled) << "a later copy never holds fewer values";
        filled = values;
        end = p->End;
        if (end)
            EXPECT_EQ(p->Result, TSolveResult::Solved);
        else
            ++taken;
    }
    job.join();
    EXPECT_EQ(taken, posted.load());
    EXPECT_GT(taken, 20);
    EXPECT_EQ(shown.CellMasks(), expected.Grid.CellMasks());
}

TEST(HandOverTest, AStoppedJobEndsWithoutItsValueTaken)
{
    TWindowSide window;
    THandOver<TProgress> handOver([&window] { window.Notify(); });
    std::atomic<bool> returned = false, delivered = true;
    std::jthread job([&](std::stop_token Stop) {
        TProgress p;
        p.Grid.LoadPuzzle(1);
        delivered = handOver.Post(std::move(p), Stop);
        returned = true;
    });
    ASSERT_TRUE(window.Wait(std::chrono::seconds(30)));
    EXPECT_FALSE(returned) << "the job waits until the window takes its value";
    job.request_stop();
    job.join();
    EXPECT_TRUE(returned);
    EXPECT_FALSE(delivered);
    // The value stays with the hand-over, to end on the window's side.
    const std::optional<TProgress> left = handOver.Take();
    ASSERT_TRUE(left);
    EXPECT_EQ(left->Grid.Cells[3].Value(), 5);
}

TEST(HandOverTest, CountsStoppedFromAnotherThreadEnd)
{
    // A grid without a solution that is hard for plain search, counted on
    // several threads at once and stopped from this one.
    TSudoku hard;
    ASSERT_TRUE(hard.LoadText(".....5.8....6.1.43..........1.5........1.6...3.......553.....61........4........."));
    const TCellMasks masks = CountingMasks(hard);
    std::vector<std::jthread> jobs;
    std::atomic<int> ended = 0;
    for (int i = 0; i < 4; ++i)
        jobs.emplace_back([&masks, &ended](std::stop_token Stop) {
            (void)CountSolutions(masks, 2, std::move(Stop));
            ++ended;
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    for (std::jthread& j : jobs)
        j.request_stop();
    jobs.clear();
    EXPECT_EQ(ended.load(), 4);
}

} // namespace
} // namespace brenlow::test
