// What the end-to-end test asks of the X server, without a toolkit:
//
//   brenlow-xprobe ping WINDOW [TIMEOUT_MS]
//     Sends WINDOW the _NET_WM_PING client message and waits for the answer
//     that its program's event loop sends to the root window, twice. Qt
//     answers a ping as soon as it reads it, but hands the input read in the
//     same batch to its widgets only afterwards; the second ping is read in a
//     later pass of the event loop, so its answer tells the test that every
//     event sent before the first has been handled, and that the requests
//     this caused (a window moved, say) have reached the server. Prints the
//     round trip in milliseconds; status 1 when no answer came in time. The
//     answer goes to clients holding the root window's substructure redirect,
//     which only works where no window manager runs; while the probe holds it,
//     it passes on every map, configure and restack request that the redirect
//     brings it, as if nobody held it.
//
//   brenlow-xprobe shot
//     Writes the whole screen to standard output as a binary PPM (P6).
//
// Status 2 for a usage or server error.
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include <poll.h>

namespace {

xcb_atom_t Atom(xcb_connection_t* C, const char* Name)
{
    const auto cookie = xcb_intern_atom(C, 0, static_cast<std::uint16_t>(std::strlen(Name)), Name);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(xcb_intern_atom_reply(C, cookie, nullptr),
                                                                               &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

int Shot(xcb_connection_t* C, const xcb_screen_t& Screen)
{
    const int w = Screen.width_in_pixels, h = Screen.height_in_pixels;
    const auto cookie = xcb_get_image(C, XCB_IMAGE_FORMAT_Z_PIXMAP, Screen.root, 0, 0, static_cast<std::uint16_t>(w),
                                      static_cast<std::uint16_t>(h), ~0U);
    const std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(xcb_get_image_reply(C, cookie, nullptr),
                                                                             &std::free);
    const int length = image ? xcb_get_image_data_length(image.get()) : 0;
    if (!image || image->depth != 24 || length < 4 * w * h) {
        std::fprintf(stderr, "brenlow-xprobe: the screen is not a 24-bit one\n");
        return 2;
    }
    // 32 bits per pixel, blue first.
    const std::uint8_t* data = xcb_get_image_data(image.get());
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(3 * w * h));
    for (std::size_t i = 0, n = static_cast<std::size_t>(w * h); i < n; ++i) {
        rgb[3 * i] = data[4 * i + 2];
        rgb[3 * i + 1] = data[4 * i + 1];
        rgb[3 * i + 2] = data[4 * i];
    }
    std::printf("P6\n%d %d\n255\n", w, h);
    return std::fwrite(rgb.data(), 1, rgb.size(), stdout) == rgb.size() && std::fflush(stdout) == 0 ? 0 : 2;
}

// Does what the server would have done with a request that the root window's
// substructure redirect sent to the probe; false for any other event.
bool PassOn(xcb_connection_t* C, const xcb_generic_event_t* E)
{
    switch (E->response_type & 0x7F) {
    case XCB_MAP_REQUEST:
        xcb_map_window(C, reinterpret_cast<const xcb_map_request_event_t*>(E)->window);
        return true;
    case XCB_CONFIGURE_REQUEST: {
        const auto* r = reinterpret_cast<const xcb_configure_request_event_t*>(E);
        // The values in the order of their mask bits, as the request carries them.
        std::uint32_t values[7];
        int n = 0;
        const std::pair<std::uint16_t, std::uint32_t> fields[] = {
            {XCB_CONFIG_WINDOW_X, static_cast<std::uint32_t>(r->x)},
            {XCB_CONFIG_WINDOW_Y, static_cast<std::uint32_t>(r->y)},
            {XCB_CONFIG_WINDOW_WIDTH, r->width},
            {XCB_CONFIG_WINDOW_HEIGHT, r->height},
            {XCB_CONFIG_WINDOW_BORDER_WIDTH, r->border_width},
            {XCB_CONFIG_WINDOW_SIBLING, r->sibling},
            {XCB_CONFIG_WINDOW_STACK_MODE, r->stack_mode},
        };
        for (const auto& [bit, value] : fields)
            if (r->value_mask & bit)
                values[n++] = value;
        xcb_configure_window(C, r->window, r->value_mask, values);
        return true;
    }
    case XCB_CIRCULATE_REQUEST: {
        const auto* r = reinterpret_cast<const xcb_circulate_request_event_t*>(E);
        const std::uint32_t mode = r->place == XCB_PLACE_ON_TOP ? XCB_STACK_MODE_ABOVE : XCB_STACK_MODE_BELOW;
        xcb_configure_window(C, r->window, XCB_CONFIG_WINDOW_STACK_MODE, &mode);
        return true;
    }
    default:
        return false;
    }
}

} // namespace

int main(int argc, char** argv)
{
    const std::string_view command = argc > 1 ? argv[1] : "";
    if (!((command == "ping" && (argc == 3 || argc == 4)) || (command == "shot" && argc == 2))) {
        std::fprintf(stderr, "usage: brenlow-xprobe ping WINDOW [TIMEOUT_MS] | brenlow-xprobe shot\n");
        return 2;
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "brenlow-xprobe: no X server\n");
        return 2;
    }
    const xcb_screen_t& screen = *xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (command == "shot") {
        const int status = Shot(c, screen);
        xcb_disconnect(c);
        return status;
    }
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[2], nullptr, 0));
    const int timeout = argc == 4 ? std::atoi(argv[3]) : 5000;
    const xcb_window_t root = screen.root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    if (std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(
            xcb_request_check(c, xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &mask)), &std::free);
        error) {
        std::fprintf(stderr, "brenlow-xprobe: the root window is taken (a window manager runs)\n");
        return 2;
    }
    const xcb_atom_t protocols = Atom(c, "WM_PROTOCOLS");
    const xcb_atom_t ping = Atom(c, "_NET_WM_PING");

    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + std::chrono::milliseconds(timeout);
    // Waits for the answer to one ping; false when none came in time.
    auto pingOnce = [&](std::uint32_t Stamp) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = protocols;
        event.data.data32[0] = ping;
        event.data.data32[1] = Stamp;
        event.data.data32[2] = window;
        xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
        xcb_flush(c);
        while (true) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
                const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(e, &std::free);
                if (PassOn(c, e))
                    continue;
                if ((e->response_type & 0x7F) != XCB_CLIENT_MESSAGE)
                    continue;
                const auto* answer = reinterpret_cast<const xcb_client_message_event_t*>(e);
                if (answer->type == protocols && answer->data.data32[0] == ping && answer->data.data32[1] == Stamp)
                    return true;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || xcb_connection_has_error(c))
                return false;
            pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
            poll(&fd, 1, static_cast<int>(left.count()));
        }
    };
    const bool answered = pingOnce(0x5A5A5A5A) && pingOnce(0xA5A5A5A5);
    const auto took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start);
    // Gives the redirect back, then passes on what it brought until then.
    const std::uint32_t none = 0;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &none);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
        PassOn(c, e);
        std::free(e);
    }
    xcb_flush(c);
    if (answered) {
        std::printf("%.1f\n", took.count());
        xcb_disconnect(c);
        return 0;
    }
    std::printf("no answer in %d ms\n", timeout);
    xcb_disconnect(c);
    return 1;
}
