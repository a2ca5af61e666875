/*
 * Follows the active keyboard layout under X11 over a private connection to the same display as
 * Qt. A socket notifier starts ReadEvents, which drains the queued events, rereads the keymap if
 * it changed and calls Refresh. Refresh does not take the layout from the events: it asks the
 * server for the rules names and the active group, and emits changed only if the combined result
 * differs from the last.
 */
#include "x11_layout_watch.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QSocketNotifier>
#include <cstdlib>
#include <string_view>
#include <vector>
// The XKB header names a field "explicit", a C++ keyword.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

// Last: Xlib's macros (None, Bool, Status) break Qt's headers.
// clang-format off
#include <X11/Xlib.h>
// clang-format on

namespace {

// Limits state events to changes of group; otherwise every press of Shift or Control would send
// one too.
constexpr uint16_t kGroupParts = XCB_XKB_STATE_PART_GROUP_STATE | XCB_XKB_STATE_PART_GROUP_BASE |
                                 XCB_XKB_STATE_PART_GROUP_LATCH | XCB_XKB_STATE_PART_GROUP_LOCK;
constexpr uint16_t kMapParts = XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS |
                               XCB_XKB_MAP_PART_MODIFIER_MAP |
                               XCB_XKB_MAP_PART_EXPLICIT_COMPONENTS | XCB_XKB_MAP_PART_KEY_ACTIONS |
                               XCB_XKB_MAP_PART_VIRTUAL_MODS | XCB_XKB_MAP_PART_VIRTUAL_MOD_MAP;
constexpr uint16_t kNewKeyboardParts =
    XCB_XKB_NKN_DETAIL_KEYCODES | XCB_XKB_NKN_DETAIL_GEOMETRY | XCB_XKB_NKN_DETAIL_DEVICE_ID;

// Every XKB event starts so; xcb's generic event calls the second byte padding.
struct XkbEventHead {
    uint8_t responseType;
    uint8_t xkbType;
};

}  // namespace

// A connection of our own: XKB event selection is per client, and selecting ours on Qt's
// connection would change which keyboard events Qt itself receives.
struct X11LayoutWatch::Connection {
    xcb_connection_t* xcb = nullptr;
    xkb_context* context = nullptr;
    xkb_keymap* keymap = nullptr;
    int32_t device = -1;
    uint8_t xkbEventBase = 0;
    xcb_window_t root = 0;
    xcb_atom_t rulesNames = 0;

    // The connection closes last. xcb_connect returns an object even when it fails, so that one is
    // disconnected here as well.
    ~Connection() {
        if (keymap) xkb_keymap_unref(keymap);
        if (context) xkb_context_unref(context);
        if (xcb) xcb_disconnect(xcb);
    }

    // Each false return leaves what was opened so far to the destructor. The keymap is read before
    // events are selected, so ActiveGroup has one to work with from the first Refresh.
    bool Open(const char* displayName) {
        int screenNumber = 0;
        xcb = xcb_connect(displayName, &screenNumber);
        if (xcb_connection_has_error(xcb)) return false;
        if (!xkb_x11_setup_xkb_extension(
                xcb, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &xkbEventBase, nullptr))
            return false;
        device = xkb_x11_get_core_keyboard_device_id(xcb);
        context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
        if (device < 0 || !context || !ReadKeymap()) return false;

        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(xcb));
        // Steps to the screen named in the display string: for ":0.1", screenNumber is 1 and the
        // loop advances once.
        for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
        if (screens.rem == 0) return false;
        root = screens.data->root;
        static constexpr std::string_view kRulesNames = "_XKB_RULES_NAMES";
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            xcb, xcb_intern_atom(xcb, 0, kRulesNames.size(), kRulesNames.data()), nullptr);
        if (!atom) return false;
        rulesNames = atom->atom;
        std::free(atom);

        const uint32_t propertyChanges = XCB_EVENT_MASK_PROPERTY_CHANGE;
        // The rules names are a property of the root window, so its property changes tell when
        // they are rewritten. The event mask is per client and leaves Qt's own selection on that
        // window alone.
        xcb_change_window_attributes(xcb, root, XCB_CW_EVENT_MASK, &propertyChanges);
        // New keyboard and state events take their masks from this structure, map events from the
        // two kMapParts arguments below. In each pair the first mask says which bits to change and
        // the second their new value, so equal masks switch on exactly those bits.
        xcb_xkb_select_events_details_t details{};
        details.affectNewKeyboard = kNewKeyboardParts;
        details.newKeyboardDetails = kNewKeyboardParts;
        details.affectState = kGroupParts;
        details.stateDetails = kGroupParts;
        const uint16_t events = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY |
                                XCB_XKB_EVENT_TYPE_MAP_NOTIFY | XCB_XKB_EVENT_TYPE_STATE_NOTIFY;
        // The checked form waits for the server's answer, so a refused selection makes Open fail
        // instead of leaving a watch that hears nothing.
        xcb_generic_error_t* error = xcb_request_check(
            xcb, xcb_xkb_select_events_aux_checked(xcb, static_cast<xcb_xkb_device_spec_t>(device),
                                                   events, 0, 0, kMapParts, kMapParts, &details));
        std::free(error);
        return error == nullptr;
    }

    // Replaces the keymap only once the new one has been read, so a failure keeps the old one.
    bool ReadKeymap() {
        xkb_keymap* fresh =
            xkb_x11_keymap_new_from_device(context, xcb, device, XKB_KEYMAP_COMPILE_NO_FLAGS);
        if (!fresh) return false;
        if (keymap) xkb_keymap_unref(keymap);
        keymap = fresh;
        return true;
    }

    // Builds a new state from the server at each call instead of tracking events, so the group is
    // the one in force now. The effective group combines base, latched and locked groups. Returns
    // -1 if the state cannot be read.
    int ActiveGroup() const {
        xkb_state* state = xkb_x11_state_new_from_device(keymap, xcb, device);
        if (!state) return -1;
        const xkb_layout_index_t group =
            xkb_state_serialize_layout(state, XKB_STATE_LAYOUT_EFFECTIVE);
        xkb_state_unref(state);
        return static_cast<int>(group);
    }

    // rules, model, layouts, variants, options, each closed by a NUL.
    std::vector<std::string> RulesNames() const {
        // The length counts units of four bytes, so up to 4096 bytes are read.
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            xcb, xcb_get_property(xcb, 0, root, rulesNames, XCB_ATOM_STRING, 0, 1024), nullptr);
        std::vector<std::string> names;
        if (!reply) return names;
        const char* value = static_cast<const char*>(xcb_get_property_value(reply));
        std::string_view rest(value, xcb_get_property_value_length(reply));
        // Empty fields are kept so that positions hold: "evdev", "pc105", "es,us", "," and an
        // empty options field, each with its NUL, give five entries, with the layouts at index 2
        // and the variants at 3.
        while (!rest.empty()) {
            const std::size_t end = rest.find('\0');
            names.emplace_back(rest.substr(0, end));
            // Text after the last NUL still counts as a field; substr has already taken it to the
            // end.
            if (end == std::string_view::npos) break;
            rest.remove_prefix(end + 1);
        }
        std::free(reply);
        return names;
    }
};

X11LayoutWatch::X11LayoutWatch(QObject* parent) : DesktopLayoutWatch(parent) {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->display()) return;
    auto connection = std::make_unique<Connection>();
    // On failure the local connection is destroyed and connection_ stays null, with no notifier
    // created.
    if (!connection->Open(DisplayString(x11->display()))) return;
    connection_ = std::move(connection);
    notifier_ =
        new QSocketNotifier(xcb_get_file_descriptor(connection_->xcb), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &X11LayoutWatch::ReadEvents);
    // Sets the first layout without waiting for an event.
    Refresh();
}

X11LayoutWatch::~X11LayoutWatch() = default;

// Empties the queue before acting, so a burst of events costs one keymap read and one Refresh per
// pass. The passes end when one finds no layout event.
void X11LayoutWatch::ReadEvents() {
    xcb_connection_t* xcb = connection_->xcb;
    bool layoutEvent = false;
    bool newKeymap = false;
    // The replies Refresh waits for may queue events that the socket will not announce again.
    do {
        layoutEvent = false;
        while (xcb_generic_event_t* event = xcb_poll_for_event(xcb)) {
            // Masks out the top bit, which marks events sent by another client through SendEvent.
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_PROPERTY_NOTIFY) {
                layoutEvent |= reinterpret_cast<xcb_property_notify_event_t*>(event)->atom ==
                               connection_->rulesNames;
            } else if (type == connection_->xkbEventBase) {
                const uint8_t xkbType = reinterpret_cast<XkbEventHead*>(event)->xkbType;
                const bool keymapEvent =
                    xkbType == XCB_XKB_NEW_KEYBOARD_NOTIFY || xkbType == XCB_XKB_MAP_NOTIFY;
                newKeymap |= keymapEvent;
                layoutEvent |= keymapEvent || xkbType == XCB_XKB_STATE_NOTIFY;
            }
            std::free(event);
        }
        // xcb_poll_for_event returns null both for an empty queue and for a broken connection, so
        // the error is checked separately. Without disabling the notifier, a closed socket would
        // keep activating it.
        if (xcb_connection_has_error(xcb)) {
            // The server has gone: the last layout known stays.
            notifier_->setEnabled(false);
            return;
        }
        // Comes before Refresh, because ActiveGroup builds its state from the stored keymap.
        if (newKeymap && !connection_->ReadKeymap()) return;
        newKeymap = false;
        if (layoutEvent) Refresh();
    } while (layoutEvent);
}

void X11LayoutWatch::Refresh() {
    const std::vector<std::string> names = connection_->RulesNames();
    const int group = connection_->ActiveGroup();
    std::optional<SystemLayout> now;
    // Layouts are the third field, so fewer than three names, or a group of -1, give no layout.
    // The variants may be absent and then count as empty.
    if (names.size() >= 3 && group >= 0)
        now = LayoutOfGroup(names[2], names.size() > 3 ? names[3] : std::string(), group);
    if (now == current_) return;
    // Stored before the signal, so that slots already find the new value.
    current_ = std::move(now);
    emit changed();
}
