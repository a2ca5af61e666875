#pragma once

#include <optional>

#include "lesson_ports.h"

// Sets the NumLock state of the X server that Qt is connected to. Only Qt's own connection is
// used, so that nothing happens on Wayland or under the offscreen platform.
class X11NumLock : public NumLockSwitch {
  public:
    void NumLockOn() override;
    void NumLockOff() override;
    // Empty when there is no X11 connection or the keyboard has no NumLock modifier.
    std::optional<bool> IsOn() const;

  private:
    void Switch(bool on);
};
