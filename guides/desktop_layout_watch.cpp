/*
 * Chooses the layout watch by Qt's platform name: Wayland's for "wayland", the X11 one for every
 * other name.
 */
#include "desktop_layout_watch.h"

#include <QGuiApplication>

#include "wayland_layout_watch.h"
#include "x11_layout_watch.h"

std::unique_ptr<DesktopLayoutWatch> WatchDesktopLayout() {
    if (QGuiApplication::platformName() == QStringLiteral("wayland"))
        return std::make_unique<WaylandLayoutWatch>();
    return std::make_unique<X11LayoutWatch>();
}
