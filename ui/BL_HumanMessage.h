// The message pop-up: every message of the program appears in one small
// borderless window that stays on top, slightly translucent, centred on the
// main window, and fades away as soon as the user moves the mouse, clicks it,
// presses a key in it or switches to another window. It asks nothing.
#pragma once

#include "BL_Accessibility.h"
#include "BL_Ticker.h"

#include <QElapsedTimer>
#include <QRegion>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>

namespace brenlow {

class TLXLabel;
class TLXPanel;

class TBLHumanMessageForm : public QWidget, public TAccessibleSource {
    Q_OBJECT
public:
    // Accessibility carries the alert each message raises.
    explicit TBLHumanMessageForm(const TAccessibility& Accessibility);

    // An alert named by its message.
    [[nodiscard]] QAccessibleInterface* NewAccessible() override;

    // Prepares and shows one message, centred on Owner (or on the screen).
    // A WrapWidth above 0 wraps the text's lines at that width where they
    // are longer; for StandTicks looks at the mouse (100 ms each) the
    // message stands however the mouse moves. Where Owner's centre would
    // cover part of Keep (global pixels), the message goes below, above or
    // beside it instead, on the first side the screen has room for.
    void ShowMessage(const QString& Text, QWidget* Owner, int WrapWidth = 0, int StandTicks = 0,
                     const QRegion& Keep = {});
    // Begins the fade-out unless it is fading already or hidden.
    void StartClose();

    TLXPanel* BackPanel = nullptr;
    TLXLabel* MessageLabel = nullptr;
    // Looks at the mouse while a message stands (every 100 ms) and steps
    // the fade (every 21 ms).
    [[nodiscard]] const TTicker& MouseTimer() const { return *FMouseTimer; }
    // Runs the watch and the fade on Ticker from now on, started where the
    // current one runs.
    void SetMouseTimer(std::unique_ptr<TTicker> Ticker);

    [[nodiscard]] bool Fading() const { return FFading; }
    [[nodiscard]] std::uint8_t Alpha() const { return FAlpha; }

protected:
    void mouseReleaseEvent(QMouseEvent* Event) override; // FormClick
    void keyPressEvent(QKeyEvent* Event) override;       // FormKeyDown
    void changeEvent(QEvent* Event) override;            // FormDeactivate

private:
    // The click on the message meant what lies under it in the window the
    // message stands on: it goes there as well.
    void PassClickOn(const QMouseEvent& Event);
    QPointer<QWidget> FOwner;

    void StartFadeOut();
    void MouseTimerTimer();
    void SetAlpha(std::uint8_t Value);

    const TAccessibility& FAccessibility;
    std::unique_ptr<TTicker> FMouseTimer;
    bool FFading = false;
    bool FWatchDeactivation = false; // a deactivation now ends the message
    QPoint FCursorPos;
    QElapsedTimer FShownAt; // since the message on screen was shown
    int FStandTicks = 0; // looks at the mouse left before moving it ends the message
    std::uint8_t FFadeStep = 10;
    std::uint8_t FAlpha = 230;
};

// The controller the program has exactly one of: start-up makes it and
// hands it to the main window. It makes the pop-up window with the first
// message and frees it at the end.
class TBLHumanMessage {
public:
    explicit TBLHumanMessage(const TAccessibility& Accessibility);
    ~TBLHumanMessage();
    TBLHumanMessage(const TBLHumanMessage&) = delete;
    TBLHumanMessage& operator=(const TBLHumanMessage&) = delete;

    // Shows Text (label markup) centred on Owner; returns at once.
    void ShowMessage(const QString& Text, QWidget* Owner);
    // The same for a text to read: lines longer than Owner is wide (less the
    // margins) wrap, and the message stands for a time that grows with its
    // length, 2 s and 60 ms per character, however the mouse moves; a
    // click, a key or another window still ends it at once. It leaves Keep
    // (global pixels) in view where the screen has room.
    void ShowReading(const QString& Text, QWidget* Owner, const QRegion& Keep = {});
    // How many looks at the mouse a reading of Text stands for.
    [[nodiscard]] static int ReadingTicks(const QString& Text);
    // The pop-up window, or none before the first message.
    [[nodiscard]] TBLHumanMessageForm* Form() const { return FForm.get(); }

private:
    const TAccessibility& FAccessibility;
    std::unique_ptr<TBLHumanMessageForm> FForm;
};

} // namespace brenlow
