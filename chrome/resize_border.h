#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>

class QMouseEvent;
class QWidget;

// The thin outline of a window without the platform's frame, which resizes the window: the
// platform's own resize where it offers one, otherwise by following the pointer. The window
// keeps its children kWidth pixels inside its edges.
class ResizeBorder : public QObject {
  public:
    static constexpr int kWidth = 3;

    explicit ResizeBorder(QWidget* window);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Qt::Edges EdgesAt(QPoint at) const;
    void Hover(QPoint at);
    bool Press(QMouseEvent* event);
    void Follow(QPoint globalPos);

    QWidget* window_;
    Qt::Edges manualEdges_;
    QPoint pressAt_;
    QRect pressGeometry_;
};
