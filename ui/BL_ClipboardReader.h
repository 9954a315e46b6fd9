// Reads the clipboard's text without stopping the program. On X11 the text
// is asked of the clipboard's owner and taken when its answer arrives, so the
// windows keep painting and taking input meanwhile; an owner that does not
// answer in time counts as no text. Elsewhere the clipboard is read at once.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <optional>

namespace brenlow {

class TClipboardReader final : public QObject, public QAbstractNativeEventFilter {
public:
    explicit TClipboardReader(QObject* Parent);
    ~TClipboardReader() override;
    TClipboardReader(const TClipboardReader&) = delete;
    TClipboardReader& operator=(const TClipboardReader&) = delete;

    // Asks for the clipboard's text (UTF-8) and calls Done with it, or with
    // nothing when the clipboard holds no text or no answer came within
    // TimeoutMs. A request while one is open replaces it.
    void Read(std::function<void(std::optional<QByteArray>)> Done, int TimeoutMs = 2000);
    [[nodiscard]] bool Waiting() const { return static_cast<bool>(FDone); }

    bool nativeEventFilter(const QByteArray& EventType, void* Message, qintptr* Result) override;

private:
    void Finish(std::optional<QByteArray> Text);
    bool RequestFromX11();

    std::function<void(std::optional<QByteArray>)> FDone;
    QTimer FTimeout;
    std::uint32_t FWindow = 0; // our own unmapped X11 window that receives the answer
    std::uint32_t FClipboard = 0, FUtf8 = 0, FProperty = 0, FIncr = 0;
};

} // namespace brenlow
