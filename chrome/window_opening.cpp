/*
 * Tells the program's own shows and hides from the window system's, and centres a window on its
 * screen when the program shows it.
 */
#include "window_opening.h"

#include <QScreen>
#include <QShowEvent>
#include <QWidget>

bool CentreOnOpening(QWidget& window, const QShowEvent& event) {
    if (event.spontaneous()) return false;
    if (const QScreen* screen = window.screen()) {
        const QRect area = screen->geometry();
        // The screen's own origin is added because a second screen need not start at 0, 0.
        window.move(area.x() + (area.width() - window.width()) / 2,
                    area.y() + (area.height() - window.height()) / 2);
    }
    return true;
}

bool IsClosing(const QEvent& hide) { return !hide.spontaneous(); }
