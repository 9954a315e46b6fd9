/*
 * Fetches the clipboard's text and hands it to one callback. On X11, Read sends a request and
 * returns; the answer arrives later as an event in nativeEventFilter, or the timer gives up. On
 * other platforms Read asks Qt and answers before it returns. All these ways end in Finish, which
 * calls the stored callback at most once. The X11 window, atoms and event filter are created at
 * the first request and kept until destruction.
 */
#include "BL_ClipboardReader.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#ifdef BRENLOW_HAVE_XCB
#include <xcb/xcb.h>
#endif

#include <cstdlib>
#include <cstring>
#include <memory>

namespace brenlow {

namespace {

#ifdef BRENLOW_HAVE_XCB
// Null when there is no application object or it does not run on X11; RequestFromX11 takes that as
// the sign to use Qt's clipboard.
xcb_connection_t* Connection()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Waits for the server's reply. The 0 returned on failure is also X11's value for "no atom". The
// reply is allocated by xcb with malloc, hence free as the deleter.
std::uint32_t Atom(xcb_connection_t* C, const char* Name)
{
    const auto cookie = xcb_intern_atom(C, 0, static_cast<std::uint16_t>(std::strlen(Name)), Name);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(xcb_intern_atom_reply(C, cookie, nullptr),
                                                                               &std::free);
    return reply ? reply->atom : 0;
}
#endif

// More than any Sudoku text: a longer answer is no puzzle.
constexpr std::uint32_t MaxWords = 1 << 16; // 256 kB

} // namespace

TClipboardReader::TClipboardReader(QObject* Parent) : QObject(Parent)
{
    FTimeout.setSingleShot(true);
    connect(&FTimeout, &QTimer::timeout, this, [this] { Finish(std::nullopt); });
}

TClipboardReader::~TClipboardReader()
{
    // A nonzero FWindow means that the window was created and the event filter installed, so both
    // are undone together.
    if (FWindow != 0)
        QCoreApplication::instance()->removeNativeEventFilter(this);
#ifdef BRENLOW_HAVE_XCB
    if (xcb_connection_t* c = FWindow != 0 ? Connection() : nullptr)
        xcb_destroy_window(c, FWindow);
#endif
}

void TClipboardReader::Read(std::function<void(std::optional<QByteArray>)> Done, int TimeoutMs)
{
    // Replacing FDone drops the callback of an open request without calling it, and starting the
    // timer again gives the new request its full time.
    FDone = std::move(Done);
    if (RequestFromX11()) {
        FTimeout.start(TimeoutMs);
        return;
    }
    // Not X11: the platform's clipboard, at once.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // Text that is present but empty arrives as an empty array, which differs from the nullopt for
    // no text.
    Finish(data && data->hasText() ? std::optional<QByteArray>(data->text().toUtf8()) : std::nullopt);
}

bool TClipboardReader::RequestFromX11()
{
#ifdef BRENLOW_HAVE_XCB
    xcb_connection_t* c = Connection();
    if (!c)
        return false;
    if (FWindow == 0) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        FWindow = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, FWindow, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        FClipboard = Atom(c, "CLIPBOARD");
        FUtf8 = Atom(c, "UTF8_STRING");
        FProperty = Atom(c, "BRENLOW_CLIPBOARD");
        FIncr = Atom(c, "INCR");
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    // Asks the clipboard's owner to write the text as UTF-8 into FProperty on our window; a
    // SelectionNotify event then reports the outcome. xcb buffers requests, so without the flush
    // this one could stay unsent.
    xcb_convert_selection(c, FWindow, FClipboard, FUtf8, FProperty, XCB_CURRENT_TIME);
    xcb_flush(c);
    return true;
#else
    return false;
#endif
}

bool TClipboardReader::nativeEventFilter(const QByteArray& EventType, void* Message, qintptr*)
{
#ifdef BRENLOW_HAVE_XCB
    if (EventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(Message);
    // The top bit marks events that another client sent with SendEvent, as clipboard owners do for
    // this one. Masking it off lets both forms match.
    if ((event->response_type & 0x7F) != XCB_SELECTION_NOTIFY)
        return false;
    const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(event);
    if (notify->requestor != FWindow)
        return false;
    if (!FDone) // an answer after the time limit
        return true;
    if (notify->property == XCB_ATOM_NONE) { // the owner has no text
        Finish(std::nullopt);
        return true;
    }
    xcb_connection_t* c = Connection();
    // The 1 deletes the property once it has been read to its end. The length limit counts 4-byte
    // units: 65536 of them are 262144 bytes, and a longer text shows up as bytes_after below.
    const auto cookie = xcb_get_property(c, 1, FWindow, FProperty, XCB_GET_PROPERTY_TYPE_ANY, 0, MaxWords);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(xcb_get_property_reply(c, cookie, nullptr),
                                                                                &std::free);
    // The type INCR means the owner wants to send the text in pieces, which is not supported here.
    // Format 8 means the data is made of bytes.
    if (!reply || reply->type == FIncr || reply->bytes_after != 0 || reply->format != 8) {
        Finish(std::nullopt); // no text, or more than any puzzle
        return true;
    }
    // QByteArray copies the bytes, which it must, because the reply is freed when this function
    // returns.
    Finish(QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get())));
    return true;
#else
    static_cast<void>(EventType);
    static_cast<void>(Message);
    return false;
#endif
}

void TClipboardReader::Finish(std::optional<QByteArray> Text)
{
    FTimeout.stop();
    // FDone is emptied before the call, so the callback may start another Read without its new
    // callback being lost, and a second Finish finds nothing to call.
    if (auto done = std::exchange(FDone, nullptr))
        done(std::move(Text));
}

} // namespace brenlow
