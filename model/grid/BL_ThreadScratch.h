// Room that a search keeps between its calls, one per thread, made on the
// thread's first call that needs it. An object declared thread_local itself
// would sit in the static block of every thread the program starts (the
// window's, a reader's, a signal watcher's, the toolkit's own) and be
// zeroed as each starts, some megabytes each; this way only the threads that
// search pay for it, once, and no call allocates after the first.
#pragma once

#include <memory>
#include <utility>

namespace brenlow {

template <class T>
class TThreadScratch {
public:
    template <class... TArgs>
    T& Get(TArgs&&... Args)
    {
        if (!FMade)
            FMade = std::make_unique<T>(std::forward<TArgs>(Args)...);
        return *FMade;
    }

private:
    std::unique_ptr<T> FMade;
};

} // namespace brenlow
