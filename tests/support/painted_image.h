#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QSize>

// What draw paints on a white image of the given size, with the painter set to font and pen:
// two ways of drawing a text compared pixel for pixel.
template <typename Draw>
QImage PaintedOnWhite(QSize size, const QFont& font, const QColor& pen, Draw draw) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(pen);
    draw(painter);
    return image;
}
