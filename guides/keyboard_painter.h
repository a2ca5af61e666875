#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <array>
#include <functional>

#include "key_finger_model.h"

class QPainter;
struct KeyCap;

// Paints the keys of the Spanish keyboard, main block or numeric keypad, each in the colour
// asked for, with its legends: the look of the keyboard guide, for every window that shows it.
class KeyboardPainter {
  public:
    KeyboardPainter();

    // The place of a key in a painting whose top left is the keyboard window's.
    static QRect KeyRect(Key key);
    void PaintBlock(QPainter& painter, bool keypad,
                    const std::function<QColor(Key)>& colourOf) const;

  private:
    void PaintKey(QPainter& painter, const KeyCap& cap, const QColor& colour) const;
    void PaintEnterKey(QPainter& painter, const QColor& colour) const;
    void PaintLegend(QPainter& painter, const KeyCap& cap) const;

    std::array<QString, kKeyCount> legends_;
};
