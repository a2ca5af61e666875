/*
 * Measures Windows-1252 text in a given font for the letter games' rules.
 */
#include "letter_measurer.h"

#include <QFontMetrics>

#include "cp1252.h"
#include "sprite_text.h"

LetterMeasurer::LetterMeasurer(const QWidget& window, const QFont& font, int textHeight)
    : window_(window), font_(font), textHeight_(textHeight) {}

int LetterMeasurer::TextWidth(std::string_view text) const {
    return SpriteRowWidth(QFontMetrics(font_), cp1252::ToQString(text));
}

int LetterMeasurer::TextHeight() const {
    // A given height of 0 or less falls back to the font's own.
    return textHeight_ > 0 ? textHeight_ : QFontMetrics(font_).height();
}
