#pragma once

#include <QFont>
#include <QFontMetricsF>

#include "lesson_ports.h"

// Widths in the display font, measured on whole strings so kerning counts.
class FontMeasurer : public TextMeasurer {
  public:
    explicit FontMeasurer(const QFont& font) : metrics_(font) {}
    void SetFont(const QFont& font) { metrics_ = QFontMetricsF(font); }
    int Width(std::string_view text) const override;

  private:
    QFontMetricsF metrics_;
};
