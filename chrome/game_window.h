#pragma once

class LessonClock;
class QWidget;

// Shows a window that lives for the whole run modally, holding the lesson clock while it is open
// and giving the clock back the state it had before. Used for the games, the about window and the
// update window.
void ShowGameWindow(QWidget& window, LessonClock& clock);
