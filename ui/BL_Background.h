// Work off the window's thread, one job at a time: the window goes on
// painting and taking input while a job runs, and the job's answer comes
// back to the window's thread as a call. A newer job, or Cancel, makes the
// running job's answer moot: it is asked to stop and its answer is never
// delivered.
#pragma once

#include <QObject>

#include <functional>
#include <stop_token>
#include <thread>

namespace brenlow {

class TBackgroundJob final : public QObject {
public:
    // A job runs on its own thread with a stop token to look at; what it
    // returns is called on the window's thread, unless the job is moot.
    using TWork = std::function<std::function<void()>(std::stop_token Stop)>;

    explicit TBackgroundJob(QObject* Parent);
    ~TBackgroundJob() override; // asks the job to stop and waits for it
    TBackgroundJob(const TBackgroundJob&) = delete;
    TBackgroundJob& operator=(const TBackgroundJob&) = delete;

    void Start(TWork Work);
    void Cancel();
    // Whether a job's answer is still to come.
    [[nodiscard]] bool Busy() const { return FBusy; }

private:
    std::jthread FThread;
    unsigned FGeneration = 0;
    bool FBusy = false;
};

} // namespace brenlow
