/*
 * Draws single labels from a cache keyed by their text, so a text's layout is prepared at its
 * first draw only.
 */
#include "label_texts.h"

#include <QPainter>
#include <QRect>

void LabelTexts::Draw(QPainter& painter, const QRect& box, bool centred, const QString& text) {
    auto at = laidOut_.find(text);
    if (at == laidOut_.end()) {
        at = laidOut_.insert(text, QStaticText(text));
        at->setTextFormat(Qt::PlainText);
        at->prepare(QTransform(), font_);
    }
    const QSizeF size = at->size();
    const QPointF origin(centred ? box.x() + (box.width() - size.width()) / 2 : box.x(), box.y());
    const bool overflows = size.width() > box.width() || size.height() > box.height();
    // Intersecting keeps the clip already set, and only a text larger than its box costs a save
    // and restore.
    if (overflows) {
        painter.save();
        painter.setClipRect(box, Qt::IntersectClip);
    }
    painter.drawStaticText(origin, *at);
    if (overflows) painter.restore();
}
