/*
 * Draws a centred row of letters from a cache of pixmaps. SetText and SetColour only store the
 * value and schedule a repaint; paintEvent then asks Sprite for each letter, which renders it on a
 * miss and otherwise returns the stored copy. The row's width and the letter positions both come
 * from single-letter advances, so kerning plays no part.
 */
#include "sprite_text.h"

#include <QPainter>

namespace {

// Room on each side of a sprite for the strokes that reach past the letter's advance.
constexpr int kOverhang = 12;

}  // namespace

int SpriteRowWidth(const QFontMetrics& metrics, const QString& text) {
    int width = 0;
    for (QChar c : text) width += metrics.horizontalAdvance(c);
    return width;
}

SpriteText::SpriteText(QWidget* parent, const QFont& font) : QWidget(parent), metrics_(font) {
    setFont(font);
}

void SpriteText::SetText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    update();
}

void SpriteText::SetColour(const QColor& colour) {
    if (colour == colour_) return;
    colour_ = colour;
    update();
}

// The reference points into sprites_, so use it before the next call, which may clear or rehash
// the table.
const QPixmap& SpriteText::Sprite(QChar letter) {
    const qreal ratio = devicePixelRatioF();
    if (ratio != spriteRatio_) {
        sprites_.clear();
        spriteRatio_ = ratio;
    }
    // The low 16 bits hold the UTF-16 unit and the 32 above them the ARGB colour, so two different
    // pairs never share a key.
    const quint64 key = (quint64(colour_.rgba()) << 16) | letter.unicode();
    auto found = sprites_.find(key);
    if (found != sprites_.end()) return *found;
    const QSize size(metrics_.horizontalAdvance(letter) + 2 * kOverhang, metrics_.height());
    QPixmap sprite(size * ratio);
    sprite.setDevicePixelRatio(ratio);
    sprite.fill(Qt::transparent);
    QPainter painter(&sprite);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font());
    painter.setPen(colour_);
    painter.drawText(kOverhang, metrics_.ascent(), QString(letter));
    return *sprites_.insert(key, sprite);
}

void SpriteText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int top = (height() - metrics_.height()) / 2;
    int x = (width() - SpriteRowWidth(metrics_, text_)) / 2;
    for (QChar c : text_) {
        painter.drawPixmap(x - kOverhang, top, Sprite(c));
        x += metrics_.horizontalAdvance(c);
    }
}
