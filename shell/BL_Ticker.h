// A repeating tick for the program's animations and watches. The program
// runs them on Qt's timers (TQtTicker); a test hands a window a ticker of its
// own and fires it step by step instead of waiting.
#pragma once

#include <QTimer>

#include <functional>

namespace brenlow {

class TTicker {
public:
    virtual ~TTicker() = default;
    // Calls OnTick every Interval milliseconds from now on, until Stop.
    virtual void Start(int Interval) = 0;
    virtual void Stop() = 0;
    [[nodiscard]] virtual bool Active() const = 0;
    [[nodiscard]] virtual int Interval() const = 0;

    std::function<void()> OnTick;
};

class TQtTicker final : public TTicker {
public:
    TQtTicker()
    {
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            if (OnTick)
                OnTick();
        });
    }
    void Start(int Interval) override { FTimer.start(Interval); }
    void Stop() override { FTimer.stop(); }
    [[nodiscard]] bool Active() const override { return FTimer.isActive(); }
    [[nodiscard]] int Interval() const override { return FTimer.interval(); }

private:
    QTimer FTimer;
};

// Waits between the steps of an animation: Delay in the program (events are
// handled meanwhile), whatever a test puts in.
using TPause = std::function<void(std::uint32_t Milliseconds)>;

} // namespace brenlow
