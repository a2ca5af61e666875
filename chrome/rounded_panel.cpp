#include "rounded_panel.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

// The whole pixels that lie within r.
QRect PixelsWithin(const QRectF& r) {
    const int left = static_cast<int>(std::ceil(r.left()));
    const int top = static_cast<int>(std::ceil(r.top()));
    const int right = static_cast<int>(std::floor(r.right()));
    const int bottom = static_cast<int>(std::floor(r.bottom()));
    return {left, top, right - left, bottom - top};
}

}  // namespace

QRegion RoundedPanel::Inside() const {
    const qreal edge = outline.widthF() / 2 + 1;
    return QRegion(PixelsWithin(box.adjusted(edge, radius, -edge, -radius))) |
           QRegion(PixelsWithin(box.adjusted(radius, edge, -radius, -edge)));
}

void RoundedPanel::Paint(QPainter& painter, const QRegion& dirty) const {
    if ((dirty - Inside()).isEmpty()) {
        for (const QRect& r : dirty) painter.fillRect(r, fill);
        return;
    }
    painter.save();
    painter.setClipRegion(dirty);
    for (const QRect& r : dirty) painter.fillRect(r, outside);
    QPainterPath path;
    path.addRoundedRect(box, radius, radius);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, fill);
    painter.setPen(outline);
    painter.drawPath(path);
    painter.restore();
}
