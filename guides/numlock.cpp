#include "numlock.h"

#include <QGuiApplication>

// After Qt's headers: Xlib's macros (Bool, Status, None) break them.
// clang-format off
#include <X11/XKBlib.h>
#include <X11/keysym.h>
// clang-format on

namespace {

struct NumLockModifier {
    Display* display;
    unsigned int mask;
};

std::optional<NumLockModifier> FindNumLock() {
    if (!qGuiApp) return std::nullopt;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    if (!display) return std::nullopt;
    const unsigned int mask = XkbKeysymToModifiers(display, XK_Num_Lock);
    if (mask == 0) return std::nullopt;
    return NumLockModifier{display, mask};
}

}  // namespace

std::optional<bool> X11NumLock::IsOn() const {
    const auto numLock = FindNumLock();
    if (!numLock) return std::nullopt;
    XkbStateRec state;
    if (XkbGetState(numLock->display, XkbUseCoreKbd, &state) != Success) return std::nullopt;
    // A NumLock key held down at this moment does not count.
    return (state.locked_mods & numLock->mask) != 0 && (state.base_mods & numLock->mask) == 0;
}

void X11NumLock::NumLockOn() { Switch(true); }

void X11NumLock::NumLockOff() { Switch(false); }

void X11NumLock::Switch(bool on) {
    const auto state = IsOn();
    if (!state || *state == on) return;
    const auto numLock = FindNumLock();
    XkbLockModifiers(numLock->display, XkbUseCoreKbd, numLock->mask, on ? numLock->mask : 0);
    // Done at the server before the next key event is read.
    XSync(numLock->display, False);
}
