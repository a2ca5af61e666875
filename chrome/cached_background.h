#pragma once

#include <QPainter>
#include <QPixmap>
#include <QRegion>

// Copies only the dirty rectangles of a background painted once: far cheaper than clipping a
// whole-widget copy. The source is in the picture's own pixels.
inline void CopyDirtyParts(QPainter& painter, const QPixmap& background, const QRegion& dirty) {
    const qreal ratio = background.devicePixelRatio();
    for (const QRect& r : dirty)
        painter.drawPixmap(
            QRectF(r), background,
            QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio));
}
