/*
 * Moves a window by its parts, either through the platform or by hand. WindowMove holds the state
 * of one drag, in the order Start, Follow, Stop; DragFilter feeds it from the mouse events of a
 * widget that has no drag code of its own.
 */
#include "window_move.h"

#include <QMouseEvent>
#include <QWindow>

void WindowMove::Start(QWidget* part, QPoint globalPos) {
    QWidget* window = part->window();
    window_ = nullptr;
    // window_ stays null when the platform takes over, so Follow and Stop then return false and
    // the filter lets those events through.
    if (window->windowHandle() && window->windowHandle()->startSystemMove()) return;
    window_ = window;
    // Keeps the grabbed point under the pointer: pressed at (500, 300) with the window at (400,
    // 250), the offset is (100, 50), and a pointer at (520, 310) puts the window at (420, 260).
    offset_ = globalPos - window->pos();
}

bool WindowMove::Follow(QPoint globalPos) {
    if (!window_) return false;
    window_->move(globalPos - offset_);
    return true;
}

bool WindowMove::Stop() {
    const bool moving = window_;
    window_ = nullptr;
    return moving;
}

namespace {

class DragFilter : public QObject {
  public:
    DragFilter(QWidget* part, std::function<bool(QPoint)> isControl)
        : QObject(part), part_(part), isControl_(std::move(isControl)) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress: {
                auto* mouse = static_cast<QMouseEvent*>(event);
                if (mouse->button() != Qt::LeftButton) return false;
                if (isControl_ && isControl_(mouse->position().toPoint())) return false;
                move_.Start(part_, mouse->globalPosition().toPoint());
                return true;
            }
            case QEvent::MouseMove: {
                auto* mouse = static_cast<QMouseEvent*>(event);
                return (mouse->buttons() & Qt::LeftButton) &&
                       move_.Follow(mouse->globalPosition().toPoint());
            }
            case QEvent::MouseButtonRelease:
                return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && move_.Stop();
            default:
                return false;
        }
    }

  private:
    QWidget* part_;
    std::function<bool(QPoint)> isControl_;
    WindowMove move_;
};

}  // namespace

void DragWindowBy(QWidget* part, std::function<bool(QPoint)> isControl) {
    // The filter is a child of part, so it is deleted along with it.
    part->installEventFilter(new DragFilter(part, std::move(isControl)));
}
