#pragma once

#include <QObject>
#include <memory>
#include <optional>

#include "layout_choice.h"

class QSocketNotifier;

// The keyboard layout the X server has active: the rules names the desktop set (the root
// window's _XKB_RULES_NAMES) at the group of the core keyboard's state, followed as the desktop
// switches layout or group. Elsewhere than on X11 it knows nothing and never changes.
class X11LayoutWatch : public QObject {
    Q_OBJECT

  public:
    explicit X11LayoutWatch(QObject* parent = nullptr);
    ~X11LayoutWatch() override;

    // False where there is no X server to ask (Wayland, offscreen) or it has no XKB.
    bool Watching() const { return connection_ != nullptr; }
    // nullopt while the server names no layout for the active group.
    const std::optional<SystemLayout>& Current() const { return current_; }

  signals:
    void changed();

  private:
    struct Connection;
    void ReadEvents();
    void Refresh();

    std::unique_ptr<Connection> connection_;
    QSocketNotifier* notifier_ = nullptr;
    std::optional<SystemLayout> current_;
};
