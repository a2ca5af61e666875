/*
 * Prepares each character once per font and computes where it stands, so a text can be drawn glyph
 * by glyph. Rows hold pointers into glyphs_, so SetFont invalidates them.
 */
#include "glyph_set.h"

#include "cp1252.h"

void GlyphSet::SetFont(const QFont& font) {
    font_ = font;
    measurer_.SetFont(font);
    glyphs_.clear();
}

const QStaticText& GlyphSet::Glyph(unsigned char c) {
    auto [at, added] = glyphs_.try_emplace(c);
    if (added) {
        at->second.setTextFormat(Qt::PlainText);
        at->second.setText(QString(QChar(static_cast<char16_t>(cp1252::Decode(c)))));
        at->second.prepare(QTransform(), font_);
    }
    return at->second;
}

PlacedGlyph GlyphSet::Place(unsigned char before, unsigned char c, qreal end) {
    // The kerning is the difference between both widths: 6.5 after before and 7.2 alone moves c
    // 0.7 to the left.
    const qreal kerning = before == 0 ? 0 : measurer_.Added(before, c) - measurer_.Added(0, c);
    return {end + kerning, &Glyph(c)};
}

void GlyphSet::Lay(std::string_view text, std::vector<PlacedGlyph>& row) {
    row.clear();
    qreal end = 0;
    unsigned char before = 0;
    for (const char byte : text) {
        const auto c = static_cast<unsigned char>(byte);
        row.push_back(Place(before, c, end));
        end += measurer_.Added(before, c);
        before = c;
    }
}
