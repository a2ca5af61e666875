/*
 * Blocks the caller in a nested event loop until the window is closed or destroyed, then restarts
 * the clock only if it was running on entry.
 */
#include "game_window.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

#include "lesson_ports.h"
#include "window_opening.h"

namespace {

// Ends the modal loop when the window is closed or destroyed; minimising it keeps the hold.
class HideWatcher : public QObject {
  public:
    explicit HideWatcher(QEventLoop& loop) : loop_(loop) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide && IsClosing(*event)) loop_.quit();
        return false;
    }

  private:
    QEventLoop& loop_;
};

}  // namespace

void ShowGameWindow(QWidget& window, LessonClock& clock) {
    const bool wasRunning = clock.IsRunning();
    clock.Stop();
    QPointer<QWidget> guard(&window);
    QEventLoop loop;
    HideWatcher watcher(loop);
    window.installEventFilter(&watcher);
    QObject::connect(&window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window.setWindowModality(Qt::ApplicationModal);
    window.show();
    window.raise();
    window.activateWindow();
    // A quit sent before exec has no effect, so waiting on a window already hidden during show
    // could hang here.
    if (window.isVisible()) loop.exec();
    // The window may have been destroyed inside the loop, which leaves guard null.
    if (guard) guard->removeEventFilter(&watcher);
    if (wasRunning) clock.Start();
}
