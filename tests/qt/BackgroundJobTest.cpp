#include "BL_Background.h"
#include "BL_Stop.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace brenlow::test {
namespace {

// A job that, once stopped, still takes a moment to end, as a search does
// between two checks of its stop; ended is set as its very last act.
auto SlowToStop(std::atomic<bool>& Started, std::atomic<bool>& Ended)
{
    return [&Started, &Ended](std::stop_token Stop, const TBackgroundJob::TPost<int>& Post) {
        Started = true;
        for (int n = 0; !Stop.stop_requested(); ++n)
            if (!Post(int{n}))
                break;
        EXPECT_TRUE(SearchStopped()) << "the model's searches are told of the stop too";
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        Ended = true;
    };
}

TEST(BackgroundJobTest, DestroyedWhileAJobEndsItJoinsBeforeFreeingWhatTheJobUses)
{
    // The sanitizer build sees a write into freed memory if the job's
    // hand-over or its end flag go before its thread is joined.
    std::atomic<bool> started = false, ended = false;
    int answers = 0;
    auto* jobs = new TBackgroundJob(nullptr);
    jobs->Start<int>(SlowToStop(started, ended), [&](int) { ++answers; });
    while (!started)
        std::this_thread::yield();
    QCoreApplication::processEvents();
    delete jobs;
    EXPECT_TRUE(ended);
}

TEST(BackgroundJobTest, ACancelledJobIsNeverAnsweredAndIsCountedUntilItEnds)
{
    std::atomic<bool> started = false, ended = false;
    TBackgroundJob jobs(nullptr);
    int answers = 0;
    jobs.Start<int>(SlowToStop(started, ended), [&](int) { ++answers; });
    for (QDeadlineTimer deadline(60000); answers < 3 && !deadline.hasExpired();)
        QTest::qWait(1);
    ASSERT_GE(answers, 3);
    jobs.Cancel();
    EXPECT_FALSE(jobs.Busy());
    const int before = answers;
    for (QDeadlineTimer deadline(60000); !ended && !deadline.hasExpired();) {
        const int stopping = jobs.Stopping();
        EXPECT_TRUE(stopping == 1 || ended) << "it counts until its thread ends";
        QTest::qWait(1);
    }
    ASSERT_TRUE(ended);
    QCoreApplication::processEvents();
    EXPECT_EQ(answers, before) << "nothing of a cancelled job is answered";
}

} // namespace
} // namespace brenlow::test
