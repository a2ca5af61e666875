#include "typing_area.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include "cp1252.h"
#include "svg_picture.h"

namespace {

const QColor kNavy(0, 0, 128);
const QColor kRed(255, 0, 0);
const QColor kPreviewGrey(128, 128, 128);
const QColor kMessageColour(192, 0, 0);
constexpr int kArrowWidth = 16, kArrowHeight = 12;

QFont CourierNew(int pixels, bool italic) {
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(pixels);
    font.setBold(true);
    font.setItalic(italic);
    return font;
}

}  // namespace

TypingArea::TypingArea(QWidget* parent)
    : QWidget(parent),
      display_(CourierNew(37, false)),
      errorFont_(CourierNew(27, true)),
      lineHeight_(QFontMetrics(display_.Font()).height()),
      errorHeight_(QFontMetrics(errorFont_).height()),
      arrow_(RenderSvg(QStringLiteral(":/pictures/flecha.svg"), {kArrowWidth, kArrowHeight})) {
    InstallPaintedAccessibility();
    error_.setTextFormat(Qt::PlainText);
    // Room for any chunk, so that no key grows them.
    shownLog_.reserve(512);
    typedText_.reserve(256);
    typedPieces_.reserve(256);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TypingArea::SetDisplayFont(const QFont& font) {
    display_.SetFont(font);
    lineHeight_ = QFontMetrics(font).height();
    typedPieces_.clear();
    typedText_.clear();
    typedChars_.clear();
    AppendTyped(shownLog_, 0);
    display_.Lay(lineChars_, lineGlyphs_);
    display_.Lay(previewChars_, previewGlyphs_);
    update();
}

void TypingArea::SetPreviewVisible(bool visible) {
    previewVisible_ = visible;
    update();
}

int TypingArea::NeededHeight() const {
    int height = LineHeight() + kArrowHeight + LineHeight() + errorHeight_ + 2 * kBorder;
    if (previewVisible_) height += LineHeight();
    return height;
}

QRect TypingArea::LineRect() const {
    return {kBorder, kBorder + 1, width() - 2 * kBorder - 1, LineHeight()};
}

QRect TypingArea::ArrowRect() const {
    return {StripRect().left() + arrowX_, LineRect().bottom() - 2, kArrowWidth, kArrowHeight};
}

QRect TypingArea::ErrorRect() const {
    return {kBorder, height() - kBorder - errorHeight_, width() - 2 * kBorder, errorHeight_};
}

QRect TypingArea::PreviewRect() const {
    return {kBorder, ErrorRect().top() - LineHeight(), width() - 2 * kBorder - 1, LineHeight()};
}

QRect TypingArea::StripRect() const {
    // The strip's pen starts 2 pixels in, so its characters stand under the ones they answer.
    const int bottom = previewVisible_ ? PreviewRect().top() : ErrorRect().top();
    return {kBorder - 2, bottom - LineHeight(), width() - 2 * kBorder + 1, LineHeight()};
}

static bool SetStaticText(QStaticText& target, const QString& text, const QFont& font) {
    if (text == target.text()) return false;
    target.setText(text);
    target.prepare(QTransform(), font);
    return true;
}

void TypingArea::SetLineToCopy(const std::string& chunk) {
    if (chunk == lineChars_) return;
    lineChars_ = chunk;
    display_.Lay(chunk, lineGlyphs_);
    update(LineRect());
    AnnounceTextChange(this, kLineItem);
}

void TypingArea::SetPreview(const std::string& text) {
    if (text == previewChars_) return;
    previewChars_ = text;
    display_.Lay(text, previewGlyphs_);
    if (!previewVisible_) return;
    update(PreviewRect());
    AnnounceTextChange(this, kPreviewItem);
}

void TypingArea::SetError(const QString& text) {
    if (!SetStaticText(error_, text, errorFont_)) return;
    update(ErrorRect());
    AnnounceTextChange(this, kErrorItem);
}

// Places the characters of typedLog from the from-th on, each where the strip before it ends as
// the font measures it, which is where the engine puts the arrow.
void TypingArea::AppendTyped(const std::string& typedLog, std::size_t from) {
    for (std::size_t i = 2 * from; i + 1 < typedLog.size(); i += 2) {
        const auto c = static_cast<unsigned char>(typedLog[i + 1]);
        const auto before = typedChars_.empty() ? 0 : static_cast<unsigned char>(typedChars_.back());
        const PlacedGlyph placed =
            display_.Place(before, c, display_.Measurer().Advance(typedChars_));
        typedText_ += QChar(static_cast<char16_t>(cp1252::Decode(c)));
        typedChars_ += typedLog[i + 1];
        typedPieces_.push_back({placed, typedLog[i] == 'm'});
    }
}

void TypingArea::SetTypedStrip(const std::string& typedLog) {
    if (typedLog == shownLog_) return;
    const QRect strip = StripRect();
    // A key adds one character: only its place needs painting.
    const bool grows =
        typedLog.size() > shownLog_.size() && typedLog.compare(0, shownLog_.size(), shownLog_) == 0;
    const std::size_t kept = grows ? typedPieces_.size() : 0;
    if (!grows) {
        typedPieces_.clear();
        typedText_.clear();
        typedChars_.clear();
    }
    AppendTyped(typedLog, kept);
    shownLog_ = typedLog;
    if (!grows || typedPieces_.empty()) {
        update(strip);
        return;
    }
    const PlacedGlyph& first = typedPieces_[kept].placed;
    const PlacedGlyph& last = typedPieces_.back().placed;
    const int from = strip.left() + static_cast<int>(first.x);
    const int to = strip.left() + 2 + static_cast<int>(last.x + last.glyph->size().width()) + 3;
    const QRect piece = QRect(from, strip.top(), to - from, strip.height()) & strip;
    // Drawn and sent to the screen at once, before the figures and guides the key also changes.
    repaint(piece);
    // On X11 Qt first waits for the server to read what a window sent before it paints over any
    // of it again, and each key's piece overlaps the last one's. Repainting one pixel of this
    // piece along with the figures takes that wait now, with the strip already on screen, and
    // not in front of the next key's strip, which starts further right.
    update(QRect(piece.topLeft(), QSize(1, 1)));
}

std::vector<PaintedItem> TypingArea::AccessibleItems() const {
    return {
        {QAccessible::StaticText,
         [this] { return LineToCopy(); },
         [this] { return LineRect(); },
         {}},
        {QAccessible::StaticText,
         [this] { return TypedText(); },
         [this] { return StripRect(); },
         {}},
        {QAccessible::StaticText, [this] { return Error(); }, [this] { return ErrorRect(); }, {}},
        {QAccessible::StaticText,
         [this] { return previewVisible_ ? Preview() : QString(); },
         [this] { return PreviewRect(); },
         {}},
    };
}

void TypingArea::SetArrowVisible(bool visible) {
    if (visible == arrowVisible_) return;
    arrowVisible_ = visible;
    update(ArrowRect());
}

void TypingArea::SetArrowX(int x) {
    if (x == arrowX_) return;
    update(ArrowRect());
    arrowX_ = x;
    update(ArrowRect());
}

void TypingArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    emit Resized();
}

RoundedPanel TypingArea::Frame() const {
    return {QRectF(kBorder - 1, kBorder, width() - 2 * kBorder + 2, height() - 2 * kBorder), 12,
            QColor(239, 235, 222), Qt::white, QPen(kNavy, 2)};
}

void TypingArea::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRegion dirty = event->region();
    Frame().Paint(painter, dirty);
    painter.setClipRegion(dirty);

    auto drawLine = [&](const QRect& where, const QStaticText& text, const QColor& colour, int x) {
        if (!dirty.intersects(where)) return;
        painter.setPen(colour);
        painter.drawStaticText(x, where.top() + (where.height() - qRound(text.size().height())) / 2,
                               text);
    };
    // The arrow's edge reaches into the line to copy: a key redraws only the characters it meets.
    auto drawGlyphs = [&](const QRect& where, const std::vector<PlacedGlyph>& glyphs,
                          const QColor& colour) {
        if (!dirty.intersects(where)) return;
        painter.setPen(colour);
        for (const PlacedGlyph& glyph : glyphs) {
            const QSizeF size = glyph.glyph->size();
            const QPointF at(where.left() + glyph.x,
                             where.top() + (where.height() - qRound(size.height())) / 2);
            if (dirty.intersects(QRectF(at, size).toAlignedRect().adjusted(-2, -1, 2, 1)))
                painter.drawStaticText(at, *glyph.glyph);
        }
    };
    painter.setFont(display_.Font());
    drawGlyphs(LineRect(), lineGlyphs_, kNavy);
    const QRect strip = StripRect();
    if (dirty.intersects(strip)) {
        painter.fillRect(strip.adjusted(1, 0, -1, 0), Qt::white);
        const QRect bounds = dirty.boundingRect();
        const qreal left = strip.left() + 2;
        for (const TypedPiece& piece : typedPieces_) {
            const QStaticText& glyph = *piece.placed.glyph;
            const qreal x = left + piece.placed.x;
            if (x > bounds.right() + 1 || x + glyph.size().width() < bounds.left() - 1) continue;
            painter.setPen(piece.miss ? kRed : kNavy);
            painter.drawStaticText(QPointF(x, strip.top()), glyph);
        }
    }
    if (arrowVisible_) painter.drawPixmap(ArrowRect().topLeft(), arrow_);
    if (previewVisible_) drawGlyphs(PreviewRect(), previewGlyphs_, kPreviewGrey);
    // Setting a font resolves a copy of it, which the strip's repaint has no use for.
    if (!dirty.intersects(ErrorRect())) return;
    painter.setFont(errorFont_);
    drawLine(ErrorRect(), error_, kMessageColour, (width() - qRound(error_.size().width())) / 2);
}
