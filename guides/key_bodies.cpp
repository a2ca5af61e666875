/*
 * Paints a key's rounded body by one of two routes. Paint checks that the shortcut is possible and
 * then joins plain strips to four ready-made corners; otherwise it hands the box to PaintWhole.
 * CornersOf renders those corners through PaintWhole too, so both routes share one outline. The
 * pictures stay in corners_, keyed by colour and pixel ratio, and are opaque because they start
 * from background_.
 */
#include "key_bodies.h"

#include <QPainter>
#include <cmath>

namespace {

const QColor kKeyBorder(64, 64, 64);
constexpr qreal kRadius = 5;
// Wider than the rounding and its blended pixels; the rest of an edge is a plain line.
constexpr int kCorner = 8;

bool OnWholePixels(const QPainter& painter, qreal ratio) {
    // A ratio of 1.25 fails, since a border one unit wide would cover 1.25 device pixels; so do
    // scaling, rotation and a shift of half a pixel.
    const QTransform& world = painter.worldTransform();
    return ratio == std::round(ratio) && world.type() <= QTransform::TxTranslate &&
           world.dx() == std::round(world.dx()) && world.dy() == std::round(world.dy());
}

}  // namespace

void KeyBodies::PaintWhole(QPainter& painter, const QRect& box, const QColor& colour) {
    painter.setPen(kKeyBorder);
    painter.setBrush(colour);
    // The pen is centred on its path, so the half-pixel inset puts it on whole pixels: a box 20
    // wide is outlined from 0.5 to 19.5, inking columns 0 and 19.
    painter.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

void KeyBodies::Paint(QPainter& painter, const QRect& box, const QColor& colour) {
    const qreal ratio = painter.device()->devicePixelRatio();
    // Below 16 in either direction the corners would overlap and the strips between them would
    // have negative lengths.
    if (!background_.isValid() || !OnWholePixels(painter, ratio) || box.width() < 2 * kCorner ||
        box.height() < 2 * kCorner) {
        PaintWhole(painter, box, colour);
        return;
    }
    // The reference points into corners_, so it holds only until the next CornersOf call adds an
    // entry.
    const QImage& corners = CornersOf(colour, static_cast<int>(ratio));
    // Whole pixels need no blending, and filling is much faster without it.
    const bool antialiased = painter.testRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(box.adjusted(1, 1, -1, -1), colour);
    const int straightWidth = box.width() - 2 * kCorner;
    const int straightHeight = box.height() - 2 * kCorner;
    painter.fillRect(box.left() + kCorner, box.top(), straightWidth, 1, kKeyBorder);
    painter.fillRect(box.left() + kCorner, box.bottom(), straightWidth, 1, kKeyBorder);
    painter.fillRect(box.left(), box.top() + kCorner, 1, straightHeight, kKeyBorder);
    painter.fillRect(box.right(), box.top() + kCorner, 1, straightHeight, kKeyBorder);
    const int piece = kCorner * static_cast<int>(ratio);
    // QRect::right() is the last column inside the box: with left 10 and width 35 it is 44, so the
    // right corners start at 37 and end on 44.
    const int right = box.right() + 1 - kCorner;
    const int bottom = box.bottom() + 1 - kCorner;
    // Source rectangles count the picture's own pixels, hence piece; the picture's device pixel
    // ratio brings each one back to kCorner units on screen.
    painter.drawImage(QPoint(box.left(), box.top()), corners, QRect(0, 0, piece, piece));
    painter.drawImage(QPoint(right, box.top()), corners, QRect(piece, 0, piece, piece));
    painter.drawImage(QPoint(box.left(), bottom), corners, QRect(0, piece, piece, piece));
    painter.drawImage(QPoint(right, bottom), corners, QRect(piece, piece, piece, piece));
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
}

// A body just large enough for its four corners, over the background.
const QImage& KeyBodies::CornersOf(const QColor& colour, int ratio) {
    for (const Corners& c : corners_) {
        if (c.colour == colour.rgb() && c.ratio == ratio) return c.picture;
    }
    QImage picture(2 * kCorner * ratio, 2 * kCorner * ratio, QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    picture.fill(background_);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    PaintWhole(painter, QRect(0, 0, 2 * kCorner, 2 * kCorner), colour);
    painter.end();
    corners_.push_back({colour.rgb(), ratio, std::move(picture)});
    return corners_.back().picture;
}
