#pragma once

#include <QColor>
#include <QPen>
#include <QRectF>
#include <QRegion>

class QPainter;

// A rounded box on the window's colour. A key repaints small rectangles well inside the box:
// those are filled flat, and the antialiased outline is drawn only where the dirty region reaches
// the box's edge, so no picture of the whole box needs keeping.
struct RoundedPanel {
    QRectF box;
    qreal radius;
    QColor outside;
    QColor fill;
    QPen outline;

    void Paint(QPainter& painter, const QRegion& dirty) const;
    // Whether the region lies where the box is nothing but its fill colour.
    bool IsInside(const QRegion& region) const;
};
