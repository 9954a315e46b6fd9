// One value at a time from a job's thread to the window's thread. The job
// posts a value and waits until the window has taken it, or until the job
// is told to stop; the window takes it when told that one is there. The
// hand-over lives on the window's thread (it is made, kept and destroyed
// there); a value is plain data, made by the job and destroyed by whoever
// holds it last: the window once taken, the hand-over if never taken.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <utility>

namespace brenlow {

template <class R>
class THandOver {
public:
    // Notify is called on the job's thread after each post: it must only
    // pass word to the window's thread (a queued call), holding nothing.
    explicit THandOver(std::function<void()> Notify) : FNotify(std::move(Notify)) {}
    THandOver(const THandOver&) = delete;
    THandOver& operator=(const THandOver&) = delete;

    // On the job's thread: hands Value over and waits until the window took
    // it. False when Stop was requested first (the value then stays here).
    bool Post(R&& Value, std::stop_token Stop)
    {
        {
            std::lock_guard lock(FMutex);
            FValue.emplace(std::move(Value));
        }
        FNotify();
        std::unique_lock lock(FMutex);
        return FTaken.wait(lock, Stop, [this] { return !FValue.has_value(); });
    }

    // On the window's thread: the value posted and not yet taken, if any.
    std::optional<R> Take()
    {
        std::optional<R> value;
        {
            std::lock_guard lock(FMutex);
            value.swap(FValue);
        }
        FTaken.notify_all();
        return value;
    }

private:
    const std::function<void()> FNotify;
    std::mutex FMutex;
    std::condition_variable_any FTaken;
    std::optional<R> FValue;
};

} // namespace brenlow
