/*
 * Lets the user resize a window by its edges and draws its outline, all from an event filter on
 * that window. Pointer moves set a matching cursor, and a left press on an edge first asks the
 * platform to do the resize. If it declines, the press point and the geometry are kept, and each
 * later move recomputes the window from them until a button is released. A non-empty manualEdges_
 * marks such a drag in progress.
 */
#include "resize_border.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>

ResizeBorder::ResizeBorder(QWidget* window) : QObject(window), window_(window) {
    window_->setMouseTracking(true);
    window_->installEventFilter(this);
}

Qt::Edges ResizeBorder::EdgesAt(QPoint at) const {
    // Near a corner the border resizes both ways, so the corners are easy to hit.
    constexpr int kCorner = 16;
    const QRect r = window_->rect();
    Qt::Edges edges;
    // Children cover the interior, so a point over one is no border, even within 16 pixels of a
    // corner.
    if (window_->childAt(at)) return edges;
    // At (1, 10) the point is near the left and the top, so both edges are set; at (1, 100) in a
    // tall window just the left one is.
    const bool nearLeft = at.x() < kCorner, nearRight = at.x() >= r.width() - kCorner;
    const bool nearTop = at.y() < kCorner, nearBottom = at.y() >= r.height() - kCorner;
    if (at.x() < kWidth || ((nearTop || nearBottom) && nearLeft)) edges |= Qt::LeftEdge;
    if (at.x() >= r.width() - kWidth || ((nearTop || nearBottom) && nearRight))
        edges |= Qt::RightEdge;
    if (at.y() < kWidth || ((nearLeft || nearRight) && nearTop)) edges |= Qt::TopEdge;
    if (at.y() >= r.height() - kWidth || ((nearLeft || nearRight) && nearBottom))
        edges |= Qt::BottomEdge;
    return edges;
}

void ResizeBorder::Hover(QPoint at) {
    const Qt::Edges edges = EdgesAt(at);
    const bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
    const bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
    if (horizontal && vertical) {
        const bool falling =
            edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge);
        window_->setCursor(falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor);
    } else if (horizontal) {
        window_->setCursor(Qt::SizeHorCursor);
    } else if (vertical) {
        window_->setCursor(Qt::SizeVerCursor);
    } else {
        window_->unsetCursor();
    }
}

bool ResizeBorder::Press(QMouseEvent* event) {
    const Qt::Edges edges = EdgesAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !edges) return false;
    if (window_->windowHandle() && window_->windowHandle()->startSystemResize(edges)) return true;
    manualEdges_ = edges;
    pressAt_ = event->globalPosition().toPoint();
    pressGeometry_ = window_->geometry();
    return true;
}

void ResizeBorder::Follow(QPoint globalPos) {
    // Measured from the press, not from the last move, so a clamped step leaves no drift behind.
    const QPoint delta = globalPos - pressAt_;
    QRect g = pressGeometry_;
    const QSize least = window_->minimumSize();
    // Dragging the left or top edge past the minimum size would push the whole window along. With
    // right() at 499 and a minimum width of 200, left stops at 300, which leaves exactly 200
    // pixels.
    if (manualEdges_ & Qt::LeftEdge)
        g.setLeft(std::min(g.left() + delta.x(), g.right() - least.width() + 1));
    if (manualEdges_ & Qt::RightEdge) g.setRight(g.right() + delta.x());
    if (manualEdges_ & Qt::TopEdge)
        g.setTop(std::min(g.top() + delta.y(), g.bottom() - least.height() + 1));
    if (manualEdges_ & Qt::BottomEdge) g.setBottom(g.bottom() + delta.y());
    window_->setGeometry(g);
}

bool ResizeBorder::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (manualEdges_ && (mouse->buttons() & Qt::LeftButton)) {
                Follow(mouse->globalPosition().toPoint());
                return true;
            }
            Hover(mouse->position().toPoint());
            return false;
        }
        case QEvent::MouseButtonPress:
            return Press(static_cast<QMouseEvent*>(event));
        case QEvent::MouseButtonRelease:
            if (!manualEdges_) return false;
            manualEdges_ = {};
            return true;
        case QEvent::Leave:
            window_->unsetCursor();
            return false;
        case QEvent::Paint: {
            QPainter painter(window_);
            painter.setPen(QColor(0, 0, 128));
            // A one-pixel pen also paints the right and bottom coordinates themselves, so the
            // rectangle is one smaller to stay in view.
            painter.drawRect(window_->rect().adjusted(0, 0, -1, -1));
            return false;
        }
        default:
            return false;
    }
}
