#include "BL_Background.h"

#include <QMetaObject>

#include <algorithm>

namespace brenlow {

TBackgroundJob::TBackgroundJob(QObject* Parent) : QObject(Parent) {}

TBackgroundJob::~TBackgroundJob()
{
    Cancel();
    FRuns.clear(); // joins: a stopped count ends within one node, a search of the rules within milliseconds
}

void TBackgroundJob::Cancel()
{
    ++FGeneration;
    FBusy = false;
    FDeliver = {};
    for (TRun& run : FRuns)
        run.Thread.request_stop();
}

int TBackgroundJob::Stopping() const
{
    return static_cast<int>(std::count_if(FRuns.begin(), FRuns.end(), [](const TRun& Run) {
        return Run.Thread.get_stop_token().stop_requested() && !Run.Done->load(std::memory_order_acquire);
    }));
}

void TBackgroundJob::Reap()
{
    std::erase_if(FRuns, [](const TRun& Run) { return Run.Done->load(std::memory_order_acquire); });
}

void TBackgroundJob::Notify(unsigned Generation, bool Finished)
{
    // The call carries two plain values: nothing of it needs the job's thread.
    QMetaObject::invokeMethod(
        this,
        [this, Generation, Finished] {
            if (Generation != FGeneration)
                return; // a newer job or a change made it moot
            if (Finished) {
                FBusy = false;
                FDeliver = {};
                Reap();
                return;
            }
            // A copy: the answer may start another job, which replaces FDeliver.
            const std::function<void()> deliver = FDeliver;
            if (deliver)
                deliver();
        },
        Qt::QueuedConnection);
}

} // namespace brenlow
