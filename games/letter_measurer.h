#pragma once

#include <QFont>
#include <QWidget>

#include "play_measurer.h"

// The geometry of a letter game's window and of its big letter font.
class LetterMeasurer : public PlayMeasurer {
  public:
    // textHeight: the height of the letter's label; the font's own height when 0.
    LetterMeasurer(const QWidget& window, const QFont& font, int textHeight = 0);

    int AreaWidth() const override { return window_.width(); }
    int AreaHeight() const override { return window_.height(); }
    int TextWidth(std::string_view text) const override;
    int TextHeight() const override;

  private:
    const QWidget& window_;
    QFont font_;
    int textHeight_;
};
