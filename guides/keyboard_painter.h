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
#include "key_finger_model.h"

class QPainter;
class QTextLayout;
struct KeyCap;

// Paints the keys of the Spanish keyboard, main block or numeric keypad, each in the colour
// asked for, with its legends: the look of the keyboard guide, for every window that shows it.
class KeyboardPainter {
  public:
    // background: what lies under the keys where it is always the same, which lets key bodies
    // be painted faster.
    explicit KeyboardPainter(std::optional<QColor> background = std::nullopt);
    ~KeyboardPainter();

    // The place of a key in a painting whose top left is the keyboard window's.
    static QRect KeyRect(Key key);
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
    void PaintKey(QPainter& painter, const KeyCap& cap, const QColor& colour);
    void PaintEnterKey(QPainter& painter, const QColor& colour);
    void PaintLegend(QPainter& painter, const KeyCap& cap, const QColor& keyColour);
    const Legend& LegendOf(const KeyCap& cap, const QPaintDevice* device);

    KeyBodies bodies_;
    std::array<QString, kKeyCount> texts_;
    std::array<QFont, kKeyCount> fonts_;
    // Laid out at a key's first paint.
    std::array<std::unique_ptr<Legend>, kKeyCount> legends_;
};
