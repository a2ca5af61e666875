/*
 * Paints one text centred in its widget; the setters ask for a repaint only when the value
 * differs.
 */
#include "group_label.h"

#include <QPainter>

GroupLabel::GroupLabel(QWidget* parent) : QWidget(parent) {
    QFont bold(QStringLiteral("Arial"));
    // A size in pixels, not points, keeps the text independent of the screen's DPI.
    bold.setPixelSize(32);
    bold.setBold(true);
    setFont(bold);
}

void GroupLabel::SetText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    update();
}

void GroupLabel::SetColour(const QColor& colour) {
    if (colour == colour_) return;
    colour_ = colour;
    update();
}

void GroupLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(colour_);
    painter.drawText(rect(), Qt::AlignCenter, text_);
}
