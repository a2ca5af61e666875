/*
 * Keeps a ready-tiled pixmap of the widget's size and copies only the dirty region from it on each
 * repaint.
 */
#include "marble_paint_box.h"

#include <QPaintEvent>
#include <QPainter>

#include "cached_background.h"
#include "tile_background.h"

MarblePaintBox::MarblePaintBox(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PaintBox1"));
    // Qt then skips erasing the background, so paintEvent has to cover every pixel it is asked
    // for.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MarblePaintBox::paintEvent(QPaintEvent* event) {
    const qreal ratio = devicePixelRatioF();
    // Sizes are compared in device pixels: 400 x 300 at ratio 1.5 needs 600 x 450. A resize or a
    // new ratio tiles again.
    if (tiled_.size() != size() * ratio) {
        tiled_ = QPixmap(size() * ratio);
        tiled_.setDevicePixelRatio(ratio);
        QPainter tiles(&tiled_);
        PaintBox1Paint(tiles);
    }
    QPainter painter(this);
    CopyDirtyParts(painter, tiled_, event->region());
}

void MarblePaintBox::PaintBox1Paint(QPainter& painter) {
    // The tile is drawn at the screen's pixel ratio, so 128 x 128 on the window's own scale.
    static const QPixmap marble = QPixmap::fromImage(MarbleTile());
    TileBackground(painter, size(), marble);
}
