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

// The flat fill is a cross of a wide rectangle and a tall one, each spanning the other's middle:
// a rectangle lies within the cross only if it lies within one of the two.
bool RoundedPanel::IsInside(const QRegion& region) const {
    const qreal edge = outline.widthF() / 2 + 1;
    const QRect wide = PixelsWithin(box.adjusted(edge, radius, -edge, -radius));
    const QRect tall = PixelsWithin(box.adjusted(radius, edge, -radius, -edge));
    for (const QRect& r : region)
        if (!wide.contains(r) && !tall.contains(r)) return false;
    return true;
}

void RoundedPanel::Paint(QPainter& painter, const QRegion& dirty) const {
    if (IsInside(dirty)) {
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
