#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <functional>

// Moves the window of a part while the left button is held: the platform's own move where it
// offers one (X11 and Wayland do), otherwise by following the pointer.
class WindowMove {
  public:
    void Start(QWidget* part, QPoint globalPos);
    // Follows the pointer during a move the platform refused; false when there is none.
    bool Follow(QPoint globalPos);
    // Ends the move; false when there was none.
    bool Stop();

  private:
    QPointer<QWidget> window_;
    QPoint offset_;
};

// A press on part drags its window, except where isControl says a control of its own lies.
void DragWindowBy(QWidget* part, std::function<bool(QPoint)> isControl = {});
