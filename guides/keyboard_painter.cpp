#include "keyboard_painter.h"

#include <QFont>
#include <QPainter>

#include "cp1252.h"
#include "guide_layout.h"

namespace {

const QColor kKeyBorder(64, 64, 64);

bool IsEnterPart(Key key) { return key == Key::Shapeintro1 || key == Key::Shapeintro2; }

QRect ToQRect(const Box& box) { return QRect(box.x, box.y, box.width, box.height); }

}  // namespace

KeyboardPainter::KeyboardPainter() {
    for (int i = 0; i < kKeyCount; ++i) {
        legends_[i] = cp1252::ToQString(KeyCaps()[i].legend);
        legends_[i].replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
}

QRect KeyboardPainter::KeyRect(Key key) {
    const Box& panel = IsKeypadKey(key) ? kKeypadPanel : kKeyboardPanel;
    return ToQRect(KeyCapOf(key).box).translated(panel.x, panel.y);
}

void KeyboardPainter::PaintBlock(QPainter& painter, bool keypad,
                                 const std::function<QColor(Key)>& colourOf) const {
    painter.setRenderHint(QPainter::Antialiasing);
    if (keypad) {
        for (int i = KeyIndex(kFirstKeypadKey); i < kKeyCount; ++i)
            PaintKey(painter, KeyCaps()[i], colourOf(static_cast<Key>(i)));
        return;
    }
    for (int i = 0; i < KeyIndex(kFirstKeypadKey); ++i) {
        const Key key = static_cast<Key>(i);
        if (!IsEnterPart(key)) PaintKey(painter, KeyCaps()[i], colourOf(key));
    }
    PaintEnterKey(painter, colourOf(Key::Shapeintro1));
}

void KeyboardPainter::PaintKey(QPainter& painter, const KeyCap& cap, const QColor& colour) const {
    painter.setPen(kKeyBorder);
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(KeyRect(cap.key)).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    PaintLegend(painter, cap);
}

// An inverted L: the tall part under the wide one, and the seam between them painted over.
void KeyboardPainter::PaintEnterKey(QPainter& painter, const QColor& colour) const {
    PaintKey(painter, KeyCapOf(Key::Shapeintro2), colour);
    PaintKey(painter, KeyCapOf(Key::Shapeintro1), colour);
    const QRect seam = ToQRect(kEnterSeam).translated(kKeyboardPanel.x, kKeyboardPanel.y);
    painter.fillRect(seam, colour);
}

void KeyboardPainter::PaintLegend(QPainter& painter, const KeyCap& cap) const {
    const QString& legend = legends_[KeyIndex(cap.key)];
    if (legend.isEmpty()) return;
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(cap.legendPx);
    font.setBold(cap.legendBold);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QRect box = KeyRect(cap.key);
    if (legend.contains(QLatin1Char('\n'))) {
        // Shifted sign above, plain sign below, the AltGr sign after it.
        painter.drawText(box.adjusted(4, 1, -2, -1), Qt::AlignLeft | Qt::AlignTop, legend);
    } else {
        painter.drawText(box.adjusted(1, 1, -1, -1), Qt::AlignCenter | Qt::TextWordWrap, legend);
    }
}
