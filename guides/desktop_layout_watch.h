#pragma once

#include <QObject>
#include <memory>
#include <optional>

#include "layout_choice.h"

// The keyboard layout the desktop has active, followed as the desktop switches layout or group.
class DesktopLayoutWatch : public QObject {
    Q_OBJECT

  public:
    using QObject::QObject;

    // False where the desktop cannot be asked (offscreen, or the server lacks what we ask it).
    virtual bool Watching() const = 0;
    // nullopt while the desktop names no layout for the active group.
    virtual const std::optional<SystemLayout>& Current() const = 0;

  signals:
    void changed();
};

// The watch of the platform Qt runs on: X11 or Wayland; one that never watches elsewhere.
std::unique_ptr<DesktopLayoutWatch> WatchDesktopLayout();
