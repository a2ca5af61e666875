#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <string>

#include "lesson_ports.h"

// Widths in a font, measured as on whole strings so that kerning counts. The typed strip grows by
// one character a key; its new width is the last one plus what the new character adds after the
// one before it, so a key shapes at most two characters instead of the whole strip.
class FontMeasurer : public TextMeasurer {
  public:
    explicit FontMeasurer(const QFont& font) : metrics_(font) {}
    void SetFont(const QFont& font);
    int Width(std::string_view text) const override;
    qreal Advance(std::string_view text) const;
    // What c adds to a text that ends in before (0: to an empty text), kerning with it included.
    qreal Added(unsigned char before, unsigned char c) const;

  private:
    QFontMetricsF metrics_;
    mutable std::string last_;
    mutable qreal lastAdvance_ = 0;
    mutable QHash<quint16, qreal> added_;
};
