#pragma once

#include <memory>
#include <optional>

#include "desktop_layout_watch.h"

class QSocketNotifier;

// The keyboard layout the X server has active: the rules names the desktop set (the root
// window's _XKB_RULES_NAMES) at the group of the core keyboard's state. Elsewhere than on X11
// it knows nothing and never changes.
class X11LayoutWatch : public DesktopLayoutWatch {
  public:
    explicit X11LayoutWatch(QObject* parent = nullptr);
    ~X11LayoutWatch() override;

    bool Watching() const override { return connection_ != nullptr; }
    const std::optional<SystemLayout>& Current() const override { return current_; }

  private:
    struct Connection;
    void ReadEvents();
    void Refresh();

    std::unique_ptr<Connection> connection_;
    QSocketNotifier* notifier_ = nullptr;
    std::optional<SystemLayout> current_;
};
