/*
 * Draws one-pixel bevels as two pairs of edge lines, and builds the silver frame from a fill and
 * two of them.
 */
#include "bevel.h"

#include <QPainter>

void DrawBevel(QPainter& painter, const QRect& r, const QColor& topLeft,
               const QColor& bottomRight) {
    painter.setPen(topLeft);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    // Drawn second, so the corners shared by both pairs take this colour.
    painter.setPen(bottomRight);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
}

void DrawBevel(QPainter& painter, const QRect& r, bool raised) {
    const QColor light = Qt::white, dark(128, 128, 128);
    DrawBevel(painter, r, raised ? light : dark, raised ? dark : light);
}

void DrawSilverFrame(QPainter& painter, const QRect& r, int borderWidth) {
    painter.fillRect(r, QColor(192, 192, 192));
    DrawBevel(painter, r, true);
    // With borderWidth 3, a 100x50 panel gets its inner bevel at 4,4, sized 92x42.
    const int inset = 1 + borderWidth;
    DrawBevel(painter, r.adjusted(inset, inset, -inset, -inset), false);
}
