/*
 * Paints one block of keys, each as a coloured body with its legend on top. SetLayout prepares the
 * text and font of every key, while a legend is laid out only when its key is first painted and is
 * then reused until the next SetLayout. PaintBlock and PaintKeysIn differ only in the test they
 * pass to PaintKeys, which decides key by key what to draw. The Enter key takes its own path after
 * the rest of the main block, since it is made of two parts in a single colour.
 */
#include "keyboard_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "colour_scale.h"
#include "cp1252.h"
#include "guide_layout.h"

namespace {

QRect ToQRect(const Box& box) { return QRect(box.x, box.y, box.width, box.height); }

}  // namespace

// A legend laid out once, line by line where QPainter::drawText would put it in its box.
struct KeyboardPainter::Legend {
    QTextLayout layout;
    // Where the layout's own (0, 0) goes; the lines hold their offsets from it.
    QPointF origin;
    QRect box;
    // Set when the text reaches outside box, so that only such legends pay for a clip.
    bool overflows = false;
};

KeyboardPainter::KeyboardPainter(const KeyboardLayout& layout, std::optional<QColor> background)
    : bodies_(background ? KeyBodies(*background) : KeyBodies()) {
    SetLayout(layout);
}

// Defined here because the unique_ptr members need the complete Legend type to delete it.
KeyboardPainter::~KeyboardPainter() = default;

void KeyboardPainter::SetLayout(const KeyboardLayout& layout) {
    for (int i = 0; i < kKeyCount; ++i) {
        const Key key = static_cast<Key>(i);
        texts_[i] = cp1252::ToQString(layout.Legend(key));
        // LegendOf looks only for newlines to tell a two-line legend.
        texts_[i].replace(QLatin1Char('\r'), QLatin1Char('\n'));
        fonts_[i] = QFont(QStringLiteral("Arial"));
        fonts_[i].setPixelSize(layout.LegendPx(key));
        fonts_[i].setBold(PhysicalKeyOf(key).legendBold);
        // Dropping the stored legend makes the next paint lay it out with the new text and font;
        // otherwise the old one would stay on show.
        legends_[i].reset();
    }
}

QRect KeyboardPainter::KeyRect(Key key) {
    const Box& panel = IsKeypadKey(key) ? kKeypadPanel : kKeyboardPanel;
    return ToQRect(PhysicalKeyOf(key).box).translated(panel.x, panel.y);
}

QRect KeyboardPainter::EnterLowerRect() {
    return ToQRect(kEnterLowerPart).translated(kKeyboardPanel.x, kKeyboardPanel.y);
}

void KeyboardPainter::PaintBlock(QPainter& painter, bool keypad,
                                 const std::function<QColor(Key)>& colourOf) {
    PaintKeys(painter, keypad, colourOf, [](Key) { return true; });
}

void KeyboardPainter::PaintKeysIn(QPainter& painter, bool keypad, const QRegion& area,
                                  const std::function<QColor(Key)>& colourOf) {
    PaintKeys(painter, keypad, colourOf, [&area](Key key) {
        // KeyRect covers just the upper part of the Enter key, so the lower one needs its own
        // test.
        return area.intersects(KeyRect(key)) ||
               (key == Key::RTRN && area.intersects(EnterLowerRect()));
    });
}

template <typename Wanted>
void KeyboardPainter::PaintKeys(QPainter& painter, bool keypad,
                                const std::function<QColor(Key)>& colourOf, Wanted wanted) {
    painter.setRenderHint(QPainter::Antialiasing);
    if (keypad) {
        for (int i = KeyIndex(kFirstKeypadKey); i < kKeyCount; ++i) {
            const Key key = static_cast<Key>(i);
            if (wanted(key)) PaintKey(painter, key, colourOf(key));
        }
        return;
    }
    for (int i = 0; i < KeyIndex(kFirstKeypadKey); ++i) {
        const Key key = static_cast<Key>(i);
        if (key != Key::RTRN && wanted(key)) PaintKey(painter, key, colourOf(key));
    }
    if (wanted(Key::RTRN)) PaintEnterKey(painter, colourOf(Key::RTRN));
}

void KeyboardPainter::PaintKey(QPainter& painter, Key key, const QColor& colour) {
    bodies_.Paint(painter, KeyRect(key), colour);
    PaintLegend(painter, key, colour);
}

// An inverted L: the tall part under the wide one, and the seam between them painted over. The
// wide part's corners blend with the tall part under them, not with the background.
void KeyboardPainter::PaintEnterKey(QPainter& painter, const QColor& colour) {
    KeyBodies::PaintWhole(painter, EnterLowerRect(), colour);
    KeyBodies::PaintWhole(painter, KeyRect(Key::RTRN), colour);
    PaintLegend(painter, Key::RTRN, colour);
    // In window coordinates the seam is 35 x 13 at (513, 88), the panel starting 16 pixels down.
    const QRect seam = ToQRect(kEnterSeam).translated(kKeyboardPanel.x, kKeyboardPanel.y);
    painter.fillRect(seam, colour);
}

void KeyboardPainter::PaintLegend(QPainter& painter, Key key, const QColor& keyColour) {
    if (texts_[KeyIndex(key)].isEmpty()) return;
    const Legend& legend = LegendOf(key, painter.device());
    // Black on the pale keys of the guide; white on the darkest steps of the error map.
    painter.setPen(NeedsLightText({static_cast<uint8_t>(keyColour.red()),
                                   static_cast<uint8_t>(keyColour.green()),
                                   static_cast<uint8_t>(keyColour.blue())})
                       ? Qt::white
                       : Qt::black);
    if (legend.overflows) {
        painter.save();
        // Intersecting keeps a clip already set on the painter; the saved state keeps this one
        // from cutting the keys painted next.
        painter.setClipRect(legend.box, Qt::IntersectClip);
    }
    legend.layout.draw(&painter, legend.origin);
    if (legend.overflows) painter.restore();
}

// Shifted sign above, plain sign below, the AltGr sign after it; a single sign or word centred
// and wrapped. The lines fall on whole pixels, centred line by line, as drawText places them.
const KeyboardPainter::Legend& KeyboardPainter::LegendOf(Key key, const QPaintDevice* device) {
    std::unique_ptr<Legend>& legend = legends_[KeyIndex(key)];
    if (legend) return *legend;
    legend = std::make_unique<Legend>();
    QString text = texts_[KeyIndex(key)];
    const bool twoLines = text.contains(QLatin1Char('\n'));
    const QRect rect = KeyRect(key);
    legend->box = twoLines ? rect.adjusted(4, 1, -2, -1) : rect.adjusted(1, 1, -1, -1);
    const QRectF box(legend->box);
    // QTextLayout breaks a line at this separator, not at a newline.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    const QFont font(fonts_[KeyIndex(key)], device);
    QTextLayout& layout = legend->layout;
    layout.setText(text);
    layout.setFont(font);
    layout.setCacheEnabled(true);
    // Too wide to wrap, so a two-line legend breaks only at its separators; other texts wrap at
    // the box.
    const qreal lineWidth = twoLines ? 0x01000000 : std::max<qreal>(0, box.width());
    const qreal leading = QFontMetricsF(font).leading();
    qreal height = -leading;
    qreal width = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        // Unrounded, unlike QTextLine::height().
        height += line.ascent() + line.descent();
        width = std::max(width, line.naturalTextWidth());
    }
    layout.endLayout();
    qreal top = 0;
    qreal left = 0;
    if (!twoLines) {
        top = (box.height() - height) / 2;
        left = (box.width() - width) / 2;
        // Each line gets its own x offset, so origin leaves left out; left serves the overflow
        // test alone.
        for (int i = 0; i < layout.lineCount(); ++i) {
            QTextLine line = layout.lineAt(i);
            line.setPosition(
                QPointF((box.width() - line.horizontalAdvance()) / 2, line.position().y()));
        }
    }
    legend->origin = QPointF(box.x(), box.y() + top);
    // A word 36 wide in a box of 30 has left = -3 and so counts as overflowing.
    legend->overflows = !box.contains(QRectF(box.x() + left, box.y() + top, width, height));
    return *legend;
}
