#pragma once

#include <QColor>
#include <QLabel>
#include <string_view>
#include <vector>

#include "colored_markup.h"
#include "painted_accessible.h"

class QPainter;

// What a drawing of marked-up text starts from.
struct ColoredTextStyle {
    QFont font;
    QColor colour;      // of the text until a colour tag changes it
    QColor background;  // behind the text, unless transparent
    bool transparent = false;
    QPalette palette;  // gives the desktop's element colours
};

// Draws ColoredMarkup into rect, wrapping between any two characters at its right edge; lines
// below its bottom are not drawn. The painter's font and pen colour are given back afterwards.
// Lines outside exposed (when given) are laid out but not drawn.
void DrawColoredText(QPainter& painter, const QRect& rect, const ColoredTextStyle& style,
                     const std::vector<MarkupItem>& items, const QRect& exposed = {});

// How tall the drawing of the items is when nothing stops it at a bottom edge: the bottom of its
// last line, as DrawColoredText lays it out at width with font on device.
int ColoredTextHeight(const QPaintDevice* device, const QFont& font, int width,
                      const std::vector<MarkupItem>& items);

// A label whose text is ColoredMarkup; it keeps the size it is given. Its colours are the
// palette's foreground (text) and background roles; like any label it is transparent unless it
// fills its background. A screen reader hears the spoken text its owner gives it, never the
// markup.
class TColoredLabel : public QLabel, public PaintedTexts {
    Q_OBJECT
  public:
    explicit TColoredLabel(QWidget* parent = nullptr);

    void SetSpokenText(const QString& spoken) { spokenText_ = spoken; }
    // Draws the exam's wrong keys underlined as well as red; the text itself stays as it is.
    void SetUnderlineWrongKeys(bool on);
    std::vector<PaintedItem> AccessibleItems() const override;

    // The height that shows every line of the text, wrapped ones included, at width w.
    int heightForWidth(int w) const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const std::vector<MarkupItem>& Items() const;

    QString spokenText_;
    bool underlineWrongKeys_ = false;
    mutable QString parsedText_;
    mutable bool itemsValid_ = false;
    mutable std::vector<MarkupItem> items_;
};
