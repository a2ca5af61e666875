#pragma once

class QEvent;
class QShowEvent;
class QWidget;

// A desktop that minimises a window hides it, and shows it again on restoring it; Qt marks
// those events spontaneous. Only the program's own showing and hiding open and close a window,
// so only those may reset what the window holds or end what waits for it.

// At the program's own showing, centres window on its screen and returns true; restoring from
// the desktop leaves the window where it was and returns false.
bool CentreOnOpening(QWidget& window, const QShowEvent& event);

// Whether a hide event is the program's own closing of the window, not a minimising.
bool IsClosing(const QEvent& hide);
