/*
 * Lays out and paints marked-up text with character-level wrapping, and offers it as a label.
 * LayOut walks the items and steers a ColoredTextDrawer, which holds the pen position, the current
 * font and the line's bounds. The same walk serves painting, with a painter, and measuring,
 * without one, so that both break lines at the same places. TColoredLabel keeps the parsed items
 * of its text and uses them for its height and its painting alike.
 */
#include "tcoloredlabel.h"

#include <QPaintEvent>
#include <QPainter>
#include <limits>

#include "cp1252.h"

namespace {

// Asks for the active colour group unless told otherwise, so most elements look the same in a
// window without focus; the inactive elements and grey text name their own group. Several elements
// share a role where the palette has no separate one.
QColor ElementColour(DesktopElement element, const QPalette& palette) {
    using E = DesktopElement;
    using P = QPalette;
    auto role = [&palette](P::ColorRole r, P::ColorGroup g = P::Active) {
        return palette.color(g, r);
    };
    switch (element) {
        case E::ScrollBar:
        case E::BtnFace:
            return role(P::Button);
        case E::Background:
        case E::Menu:
        case E::ActiveBorder:
            return role(P::Window);
        case E::InactiveBorder:
            return role(P::Window, P::Inactive);
        case E::ActiveCaption:
        case E::Highlight:
            return role(P::Highlight);
        case E::InactiveCaption:
            return role(P::Highlight, P::Inactive);
        case E::Window:
            return role(P::Base);
        case E::WindowFrame:
        case E::DkShadow3D:
            return role(P::Shadow);
        case E::MenuText:
            return role(P::WindowText);
        case E::WindowText:
            return role(P::Text);
        case E::CaptionText:
        case E::HighlightText:
            return role(P::HighlightedText);
        case E::InactiveCaptionText:
            return role(P::HighlightedText, P::Inactive);
        case E::AppWorkSpace:
            return role(P::Mid);
        case E::BtnShadow:
            return role(P::Dark);
        case E::GrayText:
            return role(P::Text, P::Disabled);
        case E::BtnText:
            return role(P::ButtonText);
        case E::BtnHighlight:
            return role(P::Light);
        case E::Light3D:
            return role(P::Midlight);
        case E::InfoText:
            return role(P::ToolTipText);
        case E::InfoBk:
            return role(P::ToolTipBase);
    }
    return role(P::Text);
}

QColor ToQColor(const MarkupColour& colour, const QPalette& palette) {
    switch (colour.kind) {
        case MarkupColour::Kind::Rgb:
            return QColor(colour.red, colour.green, colour.blue);
        case MarkupColour::Kind::Element:
            return ElementColour(colour.element, palette);
        case MarkupColour::Kind::None:
            break;
    }
    // Text in the colour "none" is not seen but still takes up its width.
    return Qt::transparent;
}

// Measures a fixed sample, so a line's height depends on the font and not on the characters in it.
int LineHeight(const QFont& font) {
    return QFontMetrics(font).size(Qt::TextSingleLine, QStringLiteral("Wg")).height();
}

// The pen: where the next run starts on the current line. Without a painter the text is only
// laid out, in the fonts as they would be on device.
class ColoredTextDrawer {
  public:
    // An invalid exposed rectangle means that all of rect is to be painted. The font is set before
    // bottom_ is worked out, because the line height is taken from font_.
    ColoredTextDrawer(QPainter* painter, const QPaintDevice* device, const QFont& font,
                      const QRect& rect, const QRect& exposed)
        : painter_(painter),
          device_(device),
          rect_(rect),
          exposed_(exposed.isValid() ? exposed : rect),
          left_(rect.left()),
          top_(rect.top()) {
        SetFont(font);
        bottom_ = top_ + LineHeight(font_);
    }

    void SetFont(const QFont& font) {
        if (painter_) {
            painter_->setFont(font);
            // Read back from the painter, so that widths are measured with the font it draws with.
            // The other branch ties the font to the device for the same reason.
            font_ = painter_->font();
        } else {
            font_ = QFont(font, device_);
        }
    }
    void SetColour(const QColor& colour) {
        if (painter_) painter_->setPen(colour);
    }

    // The new line takes its height from the font in force now; a font change further along the
    // line does not alter it.
    void NewLine() {
        left_ = rect_.left();
        top_ = bottom_;
        bottom_ = top_ + LineHeight(font_);
    }

    // The pen advances by fractional widths: a line cut into many runs (every wrong key is
    // one) then ends where the same text drawn whole would, instead of a pixel further per run.
    void DrawWrappedRun(QString run) {
        const QFontMetricsF metrics(font_);
        const qreal right = rect_.left() + rect_.width();
        while (!run.isEmpty()) {
            // Lines that would start below the rectangle are dropped.
            if (top_ >= rect_.top() + rect_.height()) return;
            const qreal room = right - left_;
            const qreal width = metrics.horizontalAdvance(run);
            if (width <= room) {
                Draw(run, metrics);
                left_ += width;
                return;
            }
            const qsizetype fits = LongestFittingStart(run, room, metrics);
            // Nothing fits even on a whole line: the label is narrower than one character.
            if (fits == 0 && left_ == rect_.left()) return;
            Draw(run.left(fits), metrics);
            run.remove(0, fits);
            NewLine();
        }
    }

    int Bottom() const { return bottom_; }

  private:
    // Binary search between a length that fits (0 at first) and one that does not (the whole run,
    // which the caller has found too wide). With ten characters of which four fit, it tries 5, 2,
    // 3 and 4 and ends with 4.
    static qsizetype LongestFittingStart(const QString& run, qreal room,
                                         const QFontMetricsF& metrics) {
        qsizetype fits = 0, tooWide = run.size();
        while (tooWide - fits > 1) {
            const qsizetype middle = (fits + tooWide) / 2;
            if (metrics.horizontalAdvance(run.left(middle)) <= room)
                fits = middle;
            else
                tooWide = middle;
        }
        return fits;
    }

    void Draw(const QString& text, const QFontMetricsF& metrics) {
        // Skips drawing alone; the caller still moves the pen, so the runs after a hidden one land
        // in the right place. bottom_ is the first row below the line while QRect::bottom() is the
        // last row inside, hence the two different comparisons.
        if (!painter_ || text.isEmpty() || bottom_ <= exposed_.top() || top_ > exposed_.bottom())
            return;
        // drawText takes the baseline, which lies one ascent below the top of the line.
        painter_->drawText(QPointF(left_, top_ + metrics.ascent()), text);
    }

    QPainter* painter_;
    const QPaintDevice* device_;
    const QRect rect_, exposed_;
    QFont font_;
    qreal left_;
    int top_, bottom_ = 0;
};

void LayOut(ColoredTextDrawer& drawer, const QFont& startFont, const QPalette& palette,
            const std::vector<MarkupItem>& items) {
    // Style changes add up in this copy: bold switched on inside italic keeps the italic, and each
    // "off" clears its own style alone.
    QFont font = startFont;
    auto setStyle = [&](void (QFont::*set)(bool), bool on) {
        (font.*set)(on);
        drawer.SetFont(font);
    };
    using K = MarkupItem::Kind;
    for (const MarkupItem& item : items) {
        switch (item.kind) {
            case K::Run:
                drawer.DrawWrappedRun(cp1252::ToQString(item.text));
                break;
            case K::LineBreak:
                drawer.NewLine();
                break;
            case K::BoldOn:
            case K::BoldOff:
                setStyle(&QFont::setBold, item.kind == K::BoldOn);
                break;
            case K::ItalicOn:
            case K::ItalicOff:
                setStyle(&QFont::setItalic, item.kind == K::ItalicOn);
                break;
            case K::UnderlineOn:
            case K::UnderlineOff:
                setStyle(&QFont::setUnderline, item.kind == K::UnderlineOn);
                break;
            case K::Colour:
                drawer.SetColour(ToQColor(item.colour, palette));
                break;
        }
    }
}

}  // namespace

// The painter comes back with the style's font and colour, not with those it had before the call,
// and its background settings stay changed. A caller that needs the old ones has to save them.
void DrawColoredText(QPainter& painter, const QRect& rect, const ColoredTextStyle& style,
                     const std::vector<MarkupItem>& items, const QRect& exposed) {
    painter.setFont(style.font);
    painter.setPen(style.colour);
    if (!style.transparent)
        painter.fillRect(exposed.isValid() ? rect & exposed : rect, style.background);
    painter.setBackground(style.background);
    painter.setBackgroundMode(style.transparent ? Qt::TransparentMode : Qt::OpaqueMode);
    const QFont startFont = painter.font();
    const QPen startPen = painter.pen();

    ColoredTextDrawer drawer(&painter, painter.device(), startFont, rect, exposed);
    LayOut(drawer, startFont, style.palette, items);
    painter.setFont(startFont);
    painter.setPen(startPen);
}

int ColoredTextHeight(const QPaintDevice* device, const QFont& font, int width,
                      const std::vector<MarkupItem>& items) {
    // Half the largest int leaves room for the line positions to be added up without overflow,
    // while no real text reaches the bottom. As the top is 0, Bottom() is the height itself; with
    // no items it is one line.
    const QRect unbounded(0, 0, width, std::numeric_limits<int>::max() / 2);
    ColoredTextDrawer drawer(nullptr, device, font, unbounded, {});
    // The palette has no effect here: without a painter, colours are ignored.
    LayOut(drawer, font, QPalette(), items);
    return drawer.Bottom();
}

TColoredLabel::TColoredLabel(QWidget* parent) : QLabel(parent) {
    // Keeps QLabel from taking the tags for rich text.
    setTextFormat(Qt::PlainText);
    InstallPaintedAccessibility();
}

std::vector<PaintedItem> TColoredLabel::AccessibleItems() const {
    // The functions read the spoken text and the rectangle when they are called, so later changes
    // are seen.
    return {
        {QAccessible::StaticText, [this] { return spokenText_; }, [this] { return rect(); }, {}}};
}

void TColoredLabel::SetUnderlineWrongKeys(bool on) {
    underlineWrongKeys_ = on;
    // The text itself has not changed, so Items() would otherwise go on returning the old list.
    itemsValid_ = false;
    update();
}

// Parses again only when the text differs from the one last parsed or the list was marked stale.
// The reference is to the label's own list, whose contents the next parse replaces.
const std::vector<MarkupItem>& TColoredLabel::Items() const {
    if (text() != parsedText_ || !itemsValid_) {
        parsedText_ = text();
        itemsValid_ = true;
        items_ = ParseColoredMarkup(cp1252::FromQString(parsedText_));
        if (underlineWrongKeys_) items_ = UnderlineWrongKeys(items_);
    }
    return items_;
}

int TColoredLabel::heightForWidth(int w) const {
    // Measures the same items that are painted, with any added underlines.
    return ColoredTextHeight(this, font(), w, Items());
}

void TColoredLabel::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QPalette& colours = palette();
    // Passing the event's rectangle limits the drawing to lines that touch the area to repaint.
    // The background is filled only when the label has autoFillBackground on.
    DrawColoredText(painter, rect(),
                    {font(), colours.color(foregroundRole()), colours.color(backgroundRole()),
                     !autoFillBackground(), colours},
                    Items(), event->rect());
}
