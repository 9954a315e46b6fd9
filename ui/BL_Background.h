// Work off the window's thread, one job at a time: the window goes on
// painting and taking input while a job runs. The job hands plain values
// back, one at a time (a count's answer, or each hint and step of a Solve),
// and each is answered on the window's thread, in order. A newer job, or
// Cancel, makes the running job moot at once: it is asked to stop, nothing
// more of it is answered, and the window never waits for it; it ends on its
// own thread (the model's searches end within milliseconds of the stop) and
// is joined later.
#pragma once

#include "BL_HandOver.h"
#include "BL_Stop.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <thread>
#include <utility>
#include <vector>

namespace brenlow {

class TBackgroundJob final : public QObject {
public:
    explicit TBackgroundJob(QObject* Parent);
    ~TBackgroundJob() override; // asks every job to stop and waits for them
    TBackgroundJob(const TBackgroundJob&) = delete;
    TBackgroundJob& operator=(const TBackgroundJob&) = delete;

    // What a job gets to hand a value back with: false when the job is to
    // stop (the value is then never answered).
    template <class R>
    using TPost = std::function<bool(R&&)>;

    // Runs Work(Stop, Post) on a thread of its own; every value it posts is
    // given to Answer on the window's thread. Work's captures are plain data
    // (they end on the job's thread); Answer lives on the window's thread.
    template <class R, class TWork, class TAnswer>
    void Start(TWork Work, TAnswer Answer)
    {
        Cancel();
        Reap();
        FBusy = true;
        const unsigned generation = FGeneration;
        auto handOver = std::make_shared<THandOver<R>>([this, generation] { Notify(generation, false); });
        THandOver<R>* channel = handOver.get();
        FDeliver = [channel, answer = std::move(Answer)]() mutable {
            if (std::optional<R> value = channel->Take())
                answer(std::move(*value));
        };
        TRun run;
        run.Keep = std::move(handOver);
        run.Done = std::make_shared<std::atomic<bool>>(false);
        run.Thread = std::jthread([this, generation, channel, done = run.Done.get(),
                                   work = std::move(Work)](std::stop_token Stop) mutable {
            {
                const TSearchStop searches(Stop); // the model's searches end when the job is stopped
                TWork job = std::move(work);
                job(Stop, TPost<R>([channel, Stop](R&& Value) { return channel->Post(std::move(Value), Stop); }));
            }
            if (!Stop.stop_requested())
                Notify(generation, true);
            done->store(true, std::memory_order_release);
        });
        FRuns.push_back(std::move(run));
    }
    // Makes the running job moot; returns at once.
    void Cancel();
    // Whether a job's answers are still to come.
    [[nodiscard]] bool Busy() const { return FBusy; }
    // Jobs that were made moot and still run (for tests).
    [[nodiscard]] int Stopping() const;

private:
    // The thread comes last: a run is destroyed from its last member up, so
    // the thread is joined before the hand-over and the flag it writes go.
    struct TRun {
        std::shared_ptr<void> Keep; // the hand-over, until the thread has ended
        std::shared_ptr<std::atomic<bool>> Done;
        std::jthread Thread;
    };
    // From a job's thread: a value is there (Finished false), or the job has
    // posted its last one.
    void Notify(unsigned Generation, bool Finished);
    // Joins the jobs that have ended.
    void Reap();
    std::vector<TRun> FRuns; // the running job last
    std::function<void()> FDeliver; // takes the running job's value and answers it
    unsigned FGeneration = 0;
    bool FBusy = false;
};

} // namespace brenlow
