/*
 * Follows the active keyboard layout under Wayland through a seat and keyboard of its own on Qt's
 * connection. Their events go to a separate queue, which Open drains with roundtrips at the start
 * and a timer dispatches afterwards. Keymap and modifiers events update the stored keymap and
 * group, and each then calls Refresh, which names the layout and emits changed only if the result
 * differs. If any step of the setup fails, the watch stays off and reports no layout.
 */
#include "wayland_layout_watch.h"

#include <qpa/qplatformnativeinterface.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <QGuiApplication>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <string>
#include <string_view>

namespace {

// The layouts we draw, with the variants that keep their keys in place; the compositor's keymap
// names its layout only by its description ("Spanish (Latin American)"), which these give.
constexpr std::array<std::pair<const char*, const char*>, 11> kLayoutsWeMayDraw = {{
    {"es", ""},
    {"latam", ""},
    {"es", "nodeadkeys"},
    {"es", "deadtilde"},
    {"es", "sundeadkeys"},
    {"es", "winkeys"},
    {"es", "cat"},
    {"es", "ast"},
    {"latam", "nodeadkeys"},
    {"latam", "deadtilde"},
    {"latam", "sundeadkeys"},
}};

// Qt asks its own events to be read; ours wait on a queue of their own until we dispatch it.
constexpr int kDispatchMs = 100;

}  // namespace

// Owns the Wayland and xkb objects, except display, which belongs to Qt. Its address is the user
// data of each listener, so it must not move while they exist.
struct WaylandLayoutWatch::Keyboard {
    WaylandLayoutWatch& watch;
    wl_display* display = nullptr;
    wl_event_queue* queue = nullptr;
    // A wrapper of Qt's display that sends the events of our requests to queue.
    wl_display* displayWrapper = nullptr;
    wl_registry* registry = nullptr;
    wl_seat* seat = nullptr;
    wl_keyboard* keyboard = nullptr;
    xkb_context* context = nullptr;
    xkb_keymap* keymap = nullptr;
    uint32_t group = 0;
    // Keymap descriptions already looked up, nullopt for those of no layout we draw.
    std::map<std::string, std::optional<SystemLayout>> named;
    QTimer dispatch;

    explicit Keyboard(WaylandLayoutWatch& owner) : watch(owner) {}
    // The proxies go before the queue they are attached to. Release requests exist only from
    // certain protocol versions on; below them the proxy is destroyed on the client side alone.
    // Null checks let this clean up after an Open that stopped halfway.
    ~Keyboard() {
        if (keyboard) {
            if (wl_keyboard_get_version(keyboard) >= WL_KEYBOARD_RELEASE_SINCE_VERSION)
                wl_keyboard_release(keyboard);
            else
                wl_keyboard_destroy(keyboard);
        }
        if (seat) {
            if (wl_seat_get_version(seat) >= WL_SEAT_RELEASE_SINCE_VERSION)
                wl_seat_release(seat);
            else
                wl_seat_destroy(seat);
        }
        if (registry) wl_registry_destroy(registry);
        if (displayWrapper) wl_proxy_wrapper_destroy(displayWrapper);
        if (queue) wl_event_queue_destroy(queue);
        if (keymap) xkb_keymap_unref(keymap);
        if (context) xkb_context_unref(context);
    }

    // Binds a seat of our own rather than asking Qt for its seat, which Qt 6.4 cannot give
    // without crashing where the compositor has none (a headless one).
    bool Open(wl_display* qtDisplay) {
        display = qtDisplay;
        context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
        queue = wl_display_create_queue(display);
        if (!context || !queue) return false;
        displayWrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
        if (!displayWrapper) return false;
        // The registry inherits this queue from the wrapper, and the seat and keyboard inherit it
        // in turn. Attaching the queue only after creating the registry would leave a gap in which
        // its events could land on Qt's queue.
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(displayWrapper), queue);
        registry = wl_display_get_registry(displayWrapper);
        // The library keeps the pointer to a listener and does not copy it, so this table and
        // those below are static.
        static const wl_registry_listener registryListener = {&Keyboard::OnGlobal,
                                                              &Keyboard::OnGlobalRemove};
        wl_registry_add_listener(registry, &registryListener, this);
        // The globals, then the seat's capabilities, then the keyboard's keymap.
        for (int round = 0; round < 3; ++round)
            if (wl_display_roundtrip_queue(display, queue) < 0) return false;
        // Without a keyboard there would be no keymap to follow, so the caller drops the whole
        // object.
        return keyboard != nullptr;
    }

    static void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface,
                         uint32_t version) {
        Keyboard& k = Of(data);
        // Only the first seat announced is used; later ones are ignored.
        if (k.seat || std::string_view(interface) != wl_seat_interface.name) return;
        // Never binds above 5, so the compositor sends no events newer than the listener tables
        // here provide for. One that offers 8 is bound at 5, one that offers 3 at 3.
        k.seat = static_cast<wl_seat*>(
            wl_registry_bind(registry, name, &wl_seat_interface, std::min(version, 5u)));
        static const wl_seat_listener seatListener = {&Keyboard::OnCapabilities,
                                                      &Keyboard::OnSeatName};
        wl_seat_add_listener(k.seat, &seatListener, data);
    }
    static void OnGlobalRemove(void*, wl_registry*, uint32_t) {}
    static void OnCapabilities(void* data, wl_seat* seat, uint32_t capabilities) {
        Keyboard& k = Of(data);
        // Capabilities can be announced more than once; the first keyboard obtained is kept.
        if (k.keyboard || !(capabilities & WL_SEAT_CAPABILITY_KEYBOARD)) return;
        k.keyboard = wl_seat_get_keyboard(seat);
        static const wl_keyboard_listener keyboardListener = {
            &Keyboard::OnKeymap, &Keyboard::OnEnter,     &Keyboard::OnLeave,
            &Keyboard::OnKey,    &Keyboard::OnModifiers, &Keyboard::OnRepeatInfo};
        wl_keyboard_add_listener(k.keyboard, &keyboardListener, data);
    }
    static void OnSeatName(void*, wl_seat*, const char*) {}

    // Finds the layout by compiling the candidates in turn and comparing names. For "Spanish
    // (Latin American)", es does not match and latam does, giving layout latam with an empty
    // variant. Up to 11 keymaps are compiled for a new description, which is why the answer is
    // cached: Refresh comes here at each modifiers event.
    std::optional<SystemLayout> LayoutNamed(const std::string& description) {
        auto known = named.find(description);
        if (known != named.end()) return known->second;
        std::optional<SystemLayout> found;
        for (const auto& [layout, variant] : kLayoutsWeMayDraw) {
            const xkb_rule_names names{nullptr, nullptr, layout, variant, nullptr};
            xkb_keymap* ours =
                xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
            // A candidate that the installed XKB data cannot supply is passed over.
            if (!ours) continue;
            const char* name = xkb_keymap_layout_get_name(ours, 0);
            // Compared before the unref, because name points into the keymap.
            const bool same = name && description == name;
            xkb_keymap_unref(ours);
            if (same) {
                found = SystemLayout{layout, variant};
                break;
            }
        }
        // Another country's layout is named by its description, as the learner knows it.
        if (!found) found = SystemLayout{description, ""};
        named.emplace(description, found);
        return found;
    }

    static Keyboard& Of(void* data) { return *static_cast<Keyboard*>(data); }

    static void OnKeymap(void* data, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size) {
        Keyboard& k = Of(data);
        if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && size > 0) {
            // The text comes as a file descriptor, mapped here only for as long as parsing takes.
            void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
            if (text != MAP_FAILED) {
                xkb_keymap* fresh = xkb_keymap_new_from_buffer(
                    k.context, static_cast<const char*>(text),
                    strnlen(static_cast<const char*>(text), size), XKB_KEYMAP_FORMAT_TEXT_V1,
                    XKB_KEYMAP_COMPILE_NO_FLAGS);
                munmap(text, size);
                // If the text does not compile, the previous keymap stays in use.
                if (fresh) {
                    if (k.keymap) xkb_keymap_unref(k.keymap);
                    k.keymap = fresh;
                }
            }
        }
        // The descriptor is ours once received, so it is closed for each format and outcome;
        // otherwise every keymap event would leak one.
        close(fd);
        k.watch.Refresh();
    }
    static void OnModifiers(void* data, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t,
                            uint32_t group) {
        Keyboard& k = Of(data);
        // A change of layout within the same keymap arrives only as a new group here, with no new
        // keymap event.
        k.group = group;
        k.watch.Refresh();
    }
    static void OnEnter(void*, wl_keyboard*, uint32_t, wl_surface*, wl_array*) {}
    static void OnLeave(void*, wl_keyboard*, uint32_t, wl_surface*) {}
    static void OnKey(void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t) {}
    static void OnRepeatInfo(void*, wl_keyboard*, int32_t, int32_t) {}
};

WaylandLayoutWatch::WaylandLayoutWatch(QObject* parent) : DesktopLayoutWatch(parent) {
    if (QGuiApplication::platformName() != QStringLiteral("wayland")) return;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (!native) return;
    auto* display = static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
    if (!display) return;
    auto keyboard = std::make_unique<Keyboard>(*this);
    // Set before the keymap can arrive, so that Refresh finds it.
    Keyboard* opening = keyboard.get();
    keyboard_ = std::move(keyboard);
    if (!opening->Open(display)) {
        keyboard_.reset();
        // Refresh may already have set a layout before Open failed, and a watch that is off must
        // report none.
        current_.reset();
        return;
    }
    opening->dispatch.setInterval(kDispatchMs);
    connect(&opening->dispatch, &QTimer::timeout, this, [this] {
        // Dispatches only what has already been read from the socket and so does not block; the
        // reading is left to Qt. A negative result means the connection failed, so the timer stops
        // and the last layout stays.
        if (wl_display_dispatch_queue_pending(keyboard_->display, keyboard_->queue) < 0)
            keyboard_->dispatch.stop();
    });
    opening->dispatch.start();
}

// Defined here because unique_ptr needs the complete Keyboard to delete it.
WaylandLayoutWatch::~WaylandLayoutWatch() = default;

void WaylandLayoutWatch::Refresh() {
    std::optional<SystemLayout> now;
    // Groups count from 0: with two layouts in the keymap, 0 and 1 are valid, and a group of 2
    // gives no layout.
    if (keyboard_ && keyboard_->keymap &&
        keyboard_->group < xkb_keymap_num_layouts(keyboard_->keymap)) {
        if (const char* name = xkb_keymap_layout_get_name(keyboard_->keymap, keyboard_->group))
            now = keyboard_->LayoutNamed(name);
    }
    if (now == current_) return;
    // Stored before the signal, so that a slot calling Current sees the new layout.
    current_ = std::move(now);
    emit changed();
}
