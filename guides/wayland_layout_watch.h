#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "desktop_layout_watch.h"

// The keyboard layout a Wayland compositor has active: the keymap it sends to a keyboard of our
// own on Qt's Wayland connection, at the group of its last modifiers event, named as the XKB layout whose
// keymap bears the same name. Elsewhere than on Wayland it knows nothing and never changes.
class WaylandLayoutWatch : public DesktopLayoutWatch {
  public:
    explicit WaylandLayoutWatch(QObject* parent = nullptr);
    ~WaylandLayoutWatch() override;

    bool Watching() const override { return keyboard_ != nullptr; }
    const std::optional<SystemLayout>& Current() const override { return current_; }

  private:
    struct Keyboard;
    void Refresh();

    std::unique_ptr<Keyboard> keyboard_;
    std::optional<SystemLayout> current_;
};
