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

bool IsEnterPart(Key key) { return key == Key::Shapeintro1 || key == Key::Shapeintro2; }

QRect ToQRect(const Box& box) { return QRect(box.x, box.y, box.width, box.height); }

}  // namespace

// A legend laid out once, line by line where QPainter::drawText would put it in its box.
struct KeyboardPainter::Legend {
    QTextLayout layout;
    QPointF origin;
    QRect box;
    bool overflows = false;
};

KeyboardPainter::KeyboardPainter(std::optional<QColor> background)
    : bodies_(background ? KeyBodies(*background) : KeyBodies()) {
    for (int i = 0; i < kKeyCount; ++i) {
        texts_[i] = cp1252::ToQString(KeyCaps()[i].legend);
        texts_[i].replace(QLatin1Char('\r'), QLatin1Char('\n'));
        fonts_[i] = QFont(QStringLiteral("Arial"));
        fonts_[i].setPixelSize(KeyCaps()[i].legendPx);
        fonts_[i].setBold(KeyCaps()[i].legendBold);
    }
}

KeyboardPainter::~KeyboardPainter() = default;

QRect KeyboardPainter::KeyRect(Key key) {
    const Box& panel = IsKeypadKey(key) ? kKeypadPanel : kKeyboardPanel;
    return ToQRect(KeyCapOf(key).box).translated(panel.x, panel.y);
}

void KeyboardPainter::PaintBlock(QPainter& painter, bool keypad,
                                 const std::function<QColor(Key)>& colourOf) {
    PaintKeys(painter, keypad, colourOf, [](Key) { return true; });
}

void KeyboardPainter::PaintKeysIn(QPainter& painter, bool keypad, const QRegion& area,
                                  const std::function<QColor(Key)>& colourOf) {
    PaintKeys(painter, keypad, colourOf, [&area](Key key) {
        if (IsEnterPart(key))
            return area.intersects(KeyRect(Key::Shapeintro1)) ||
                   area.intersects(KeyRect(Key::Shapeintro2));
        return area.intersects(KeyRect(key));
    });
}

template <typename Wanted>
void KeyboardPainter::PaintKeys(QPainter& painter, bool keypad,
                                const std::function<QColor(Key)>& colourOf, Wanted wanted) {
    painter.setRenderHint(QPainter::Antialiasing);
    if (keypad) {
        for (int i = KeyIndex(kFirstKeypadKey); i < kKeyCount; ++i) {
            const Key key = static_cast<Key>(i);
            if (wanted(key)) PaintKey(painter, KeyCaps()[i], colourOf(key));
        }
        return;
    }
    for (int i = 0; i < KeyIndex(kFirstKeypadKey); ++i) {
        const Key key = static_cast<Key>(i);
        if (!IsEnterPart(key) && wanted(key)) PaintKey(painter, KeyCaps()[i], colourOf(key));
    }
    if (wanted(Key::Shapeintro1)) PaintEnterKey(painter, colourOf(Key::Shapeintro1));
}

void KeyboardPainter::PaintKey(QPainter& painter, const KeyCap& cap, const QColor& colour) {
    bodies_.Paint(painter, KeyRect(cap.key), colour);
    PaintLegend(painter, cap, colour);
}

// An inverted L: the tall part under the wide one, and the seam between them painted over. The
// wide part's corners blend with the tall part under them, not with the background.
void KeyboardPainter::PaintEnterKey(QPainter& painter, const QColor& colour) {
    KeyBodies::PaintWhole(painter, KeyRect(Key::Shapeintro2), colour);
    PaintLegend(painter, KeyCapOf(Key::Shapeintro2), colour);
    KeyBodies::PaintWhole(painter, KeyRect(Key::Shapeintro1), colour);
    PaintLegend(painter, KeyCapOf(Key::Shapeintro1), colour);
    const QRect seam = ToQRect(kEnterSeam).translated(kKeyboardPanel.x, kKeyboardPanel.y);
    painter.fillRect(seam, colour);
}

void KeyboardPainter::PaintLegend(QPainter& painter, const KeyCap& cap, const QColor& keyColour) {
    // Black on the pale keys of the guide; white on the darkest steps of the error map.
    const QColor legendColour = NeedsLightText({static_cast<uint8_t>(keyColour.red()),
                                                static_cast<uint8_t>(keyColour.green()),
                                                static_cast<uint8_t>(keyColour.blue())})
                                    ? Qt::white
                                    : Qt::black;
    if (texts_[KeyIndex(cap.key)].isEmpty()) return;
    const Legend& legend = LegendOf(cap, painter.device());
    painter.setPen(legendColour);
    if (legend.overflows) {
        painter.save();
        painter.setClipRect(legend.box, Qt::IntersectClip);
    }
    legend.layout.draw(&painter, legend.origin);
    if (legend.overflows) painter.restore();
}

// Shifted sign above, plain sign below, the AltGr sign after it; a single sign or word centred
// and wrapped. The lines fall on whole pixels, centred line by line, as drawText places them.
const KeyboardPainter::Legend& KeyboardPainter::LegendOf(const KeyCap& cap,
                                                         const QPaintDevice* device) {
    std::unique_ptr<Legend>& legend = legends_[KeyIndex(cap.key)];
    if (legend) return *legend;
    legend = std::make_unique<Legend>();
    QString text = texts_[KeyIndex(cap.key)];
    const bool twoLines = text.contains(QLatin1Char('\n'));
    const QRect key = KeyRect(cap.key);
    legend->box = twoLines ? key.adjusted(4, 1, -2, -1) : key.adjusted(1, 1, -1, -1);
    const QRectF box(legend->box);
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    const QFont font(fonts_[KeyIndex(cap.key)], device);
    QTextLayout& layout = legend->layout;
    layout.setText(text);
    layout.setFont(font);
    layout.setCacheEnabled(true);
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
        for (int i = 0; i < layout.lineCount(); ++i) {
            QTextLine line = layout.lineAt(i);
            line.setPosition(
                QPointF((box.width() - line.horizontalAdvance()) / 2, line.position().y()));
        }
    }
    legend->origin = QPointF(box.x(), box.y() + top);
    legend->overflows = !box.contains(QRectF(box.x() + left, box.y() + top, width, height));
    return *legend;
}
