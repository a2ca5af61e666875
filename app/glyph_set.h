#pragma once

#include <QFont>
#include <QStaticText>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "font_measurer.h"

// A character of a text drawn a character at a time.
struct PlacedGlyph {
    qreal x;                   // from where the text starts
    const QStaticText* glyph;  // kept by its GlyphSet until the font changes
};

// The typed strip and the figures change on every key. Laying such a text out whole runs the
// full shaping engine each time, so each character is laid out once per font instead and drawn
// where the text before it ends, kerning counted.
class GlyphSet {
  public:
    explicit GlyphSet(const QFont& font) : font_(font), measurer_(font) {}

    // Forgets every glyph: texts laid out before must be laid out again.
    void SetFont(const QFont& font);
    const QFont& Font() const { return font_; }
    const FontMeasurer& Measurer() const { return measurer_; }

    const QStaticText& Glyph(unsigned char c);
    // c after a text that ends in before (0: none) and is end wide: a kerned pair moves c, not
    // the character before it.
    PlacedGlyph Place(unsigned char before, unsigned char c, qreal end);
    // Lays text (Windows-1252) out into row, in the room row already has.
    void Lay(std::string_view text, std::vector<PlacedGlyph>& row);

  private:
    QFont font_;
    FontMeasurer measurer_;
    std::unordered_map<unsigned char, QStaticText> glyphs_;  // nodes stay in place
};
