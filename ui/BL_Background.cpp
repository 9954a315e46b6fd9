#include "BL_Background.h"

#include <QMetaObject>

namespace brenlow {

TBackgroundJob::TBackgroundJob(QObject* Parent) : QObject(Parent) {}

TBackgroundJob::~TBackgroundJob() { Cancel(); }

void TBackgroundJob::Cancel()
{
    ++FGeneration;
    FBusy = false;
    if (FThread.joinable()) {
        FThread.request_stop();
        FThread.join(); // a stopped count ends within one node of its search
    }
}

void TBackgroundJob::Start(TWork Work)
{
    Cancel();
    FBusy = true;
    const unsigned generation = FGeneration;
    FThread = std::jthread([this, generation, work = std::move(Work)](std::stop_token Stop) {
        std::function<void()> answer = work(Stop);
        if (Stop.stop_requested() || !answer)
            return;
        // Delivered on the window's thread, where the generation is read.
        QMetaObject::invokeMethod(
            this,
            [this, generation, answer = std::move(answer)] {
                if (generation != FGeneration)
                    return; // a newer job or a change made it moot
                FBusy = false;
                answer();
            },
            Qt::QueuedConnection);
    });
}

} // namespace brenlow
