#pragma once

#include <QPixmap>
#include <QWidget>

// PaintBox1: the marble behind every other control of a game window, tiled once for its size
// and copied in wherever a repaint asks for it.
class MarblePaintBox : public QWidget {
  public:
    explicit MarblePaintBox(QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void PaintBox1Paint(QPainter& painter);

    QPixmap tiled_;
};
