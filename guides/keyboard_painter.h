#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QRegion>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "key_bodies.h"
#include "keyboard_layout.h"

class QPainter;
class QTextLayout;

// Paints the keys of a keyboard layout, main block or numeric keypad, each in the colour asked
// for, with its legends: the look of the keyboard guide, for every window that shows it.
class KeyboardPainter {
  public:
    // background: what lies under the keys where it is always the same, which lets key bodies
    // be painted faster.
    explicit KeyboardPainter(const KeyboardLayout& layout,
                             std::optional<QColor> background = std::nullopt);
    ~KeyboardPainter();

    // The legends of another layout; the caller repaints.
    void SetLayout(const KeyboardLayout& layout);

    // The place of a key in a painting whose top left is the keyboard window's; of the Enter
    // key, its wide upper part.
    static QRect KeyRect(Key key);
    static QRect EnterLowerRect();
    void PaintBlock(QPainter& painter, bool keypad, const std::function<QColor(Key)>& colourOf);
    // Only the keys of the block that reach into area, in the painter's coordinates; the Enter
    // key whole when either part does.
    void PaintKeysIn(QPainter& painter, bool keypad, const QRegion& area,
                     const std::function<QColor(Key)>& colourOf);

  private:
    struct Legend;

    template <typename Wanted>
    void PaintKeys(QPainter& painter, bool keypad, const std::function<QColor(Key)>& colourOf,
                   Wanted wanted);
    void PaintKey(QPainter& painter, Key key, const QColor& colour);
    void PaintEnterKey(QPainter& painter, const QColor& colour);
    void PaintLegend(QPainter& painter, Key key, const QColor& keyColour);
    const Legend& LegendOf(Key key, const QPaintDevice* device);

    KeyBodies bodies_;
    std::array<QString, kKeyCount> texts_;
    std::array<QFont, kKeyCount> fonts_;
    // Laid out at a key's first paint.
    std::array<std::unique_ptr<Legend>, kKeyCount> legends_;
};
