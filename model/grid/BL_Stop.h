// Stopping a search that nobody waits for any more. Whoever starts a search
// that may be abandoned (a window's job, a signal in the command line) hands
// the searches on its thread a stop token for as long as a TSearchStop lives;
// the long searches (the driver, the forcing chains and the nested
// contradiction, propagation) ask SearchStopped() often and end at once,
// with no move, when it turns true. A search that was stopped says nothing
// about the grid: its caller throws its result away.
#pragma once

#include <stop_token>
#include <utility>

namespace brenlow {

namespace detail {
constinit inline thread_local const std::stop_token* SearchStopToken = nullptr;
} // namespace detail

// Whether the search on this thread is to stop: one load where no stop can
// come, two where one can.
[[nodiscard]] inline bool SearchStopped() noexcept
{
    const std::stop_token* token = detail::SearchStopToken;
    return token != nullptr && token->stop_requested();
}

// Gives the searches on this thread Stop while it lives (a token that can
// never stop leaves the outer one in force) and puts the outer one back.
class TSearchStop {
public:
    explicit TSearchStop(std::stop_token Stop) noexcept
        : FStop(std::move(Stop)), FOuter(detail::SearchStopToken)
    {
        if (FStop.stop_possible())
            detail::SearchStopToken = &FStop;
    }
    ~TSearchStop() { detail::SearchStopToken = FOuter; }
    TSearchStop(const TSearchStop&) = delete;
    TSearchStop& operator=(const TSearchStop&) = delete;

private:
    const std::stop_token FStop;
    const std::stop_token* const FOuter;
};

} // namespace brenlow
