#include "results_panel.h"

#include <QPaintEvent>
#include <QPainter>
#include <QtMath>
#include <algorithm>
#include <limits>

#include "cp1252.h"
#include "rounded_panel.h"
#include "statistics.h"
#include "svg_picture.h"

namespace {

const QColor kBoxFill(0, 97, 156);
const QColor kNavy(0, 0, 128);
const QColor kBarFrame(0, 101, 156);
constexpr int kLeft = 20, kTop = 20, kLineStep = 17, kBarLeft = 52, kBarHeight = 9, kFaceSize = 28;

QFont PanelFont(bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    font.setBold(bold);
    return font;
}

// How far a glyph's ink may stand out of its advance.
constexpr int kInkMargin = 2;

constexpr int RowTop(int row) { return kTop + row * kLineStep; }
constexpr int kTotalBarTop = RowTop(9) + 4, kLineBarTop = RowTop(10) + 4;

QRect BarRect(int top) { return {kBarLeft, top, kProgressFrameWidth, kBarHeight}; }

// One-pixel lines as filled rectangles: the same pixels, without the stroker's cost on every key.
void DrawBar(QPainter& painter, int top, int width) {
    const QRect frame = BarRect(top);
    painter.fillRect(frame, kBarFrame);
    const QColor shade(0, 60, 100);
    painter.fillRect(frame.left(), frame.top(), frame.width(), 1, shade);
    painter.fillRect(frame.left(), frame.top(), 1, frame.height(), shade);
    if (width <= 0) return;
    // Square corners cut by one pixel: at 9 pixels high it reads as the rounded bar, without the
    // cost of an antialiased path on every key.
    const QRect bar(kBarLeft, top, width, kBarHeight);
    painter.fillRect(bar.adjusted(1, 1, -1, -1), kNavy);
    if (bar.width() > 2) {
        painter.fillRect(bar.left() + 1, bar.top(), bar.width() - 2, 1, Qt::white);
        painter.fillRect(bar.left() + 1, bar.bottom(), bar.width() - 2, 1, Qt::white);
    }
    painter.fillRect(bar.left(), bar.top() + 1, 1, bar.height() - 2, Qt::white);
    painter.fillRect(bar.right(), bar.top() + 1, 1, bar.height() - 2, Qt::white);
}

// Calls changed(from, to) for each run of glyphs that two layouts of a figure draw differently,
// from the run's first glyph to where its last one ends in either layout: a key mostly changes
// a digit or two and leaves the rest of the figure where it stands.
template <typename Changed>
void ForEachChangedRun(const std::vector<PlacedGlyph>& was, const std::vector<PlacedGlyph>& now,
                       Changed changed) {
    const std::size_t longer = std::max(was.size(), now.size());
    qreal from = 0, to = 0;
    bool inRun = false;
    for (std::size_t i = 0; i < longer; ++i) {
        const PlacedGlyph* a = i < was.size() ? &was[i] : nullptr;
        const PlacedGlyph* b = i < now.size() ? &now[i] : nullptr;
        if (a && b && a->glyph == b->glyph && a->x == b->x) {
            if (inRun) changed(from, to);
            inRun = false;
            continue;
        }
        qreal left = std::numeric_limits<qreal>::max(), right = 0;
        for (const PlacedGlyph* glyph : {a, b}) {
            if (!glyph) continue;
            left = std::min(left, glyph->x);
            right = std::max(right, glyph->x + glyph->glyph->size().width());
        }
        from = inRun ? std::min(from, left) : left;
        to = inRun ? std::max(to, right) : right;
        inRun = true;
    }
    if (inRun) changed(from, to);
}

// The figure texts of the panel after the file name, in the order of their rows.
constexpr std::string Figures::*kFigureTexts[] = {
    &Figures::ppm,  &Figures::tiempo, &Figures::errores, &Figures::aciertos,
    &Figures::nota, &Figures::linea,  &Figures::total,   &Figures::lineaBar,
};

}  // namespace

ResultsPanel::ResultsPanel(QWidget* parent)
    : QWidget(parent),
      boldFont_(PanelFont(true)),
      figureGlyphs_(PanelFont(false)),
      faces_{RenderSvg(QStringLiteral(":/pictures/cara_triste.svg"), {kFaceSize, kFaceSize}),
             RenderSvg(QStringLiteral(":/pictures/cara_normal.svg"), {kFaceSize, kFaceSize}),
             RenderSvg(QStringLiteral(":/pictures/cara_sonrie.svg"), {kFaceSize, kFaceSize})} {
    InstallPaintedAccessibility();
    setFixedWidth(kWidth);
    setAttribute(Qt::WA_OpaquePaintEvent);
    for (QStaticText* text : {&fileNameText_, &userText_}) text->setTextFormat(Qt::PlainText);
    // Nothing is shown yet, whatever the figures start as.
    for (std::string Figures::*text : kFigureTexts) (figures_.*text).clear();
}

// Every key hands over all the figures; only the texts that changed are laid out again.
void ResultsPanel::ShowFigures(const Figures& figures) {
    for (int i = 0; i < kFigureCount; ++i) {
        std::string& shown = figures_.*kFigureTexts[i];
        const std::string& wanted = figures.*kFigureTexts[i];
        if (shown == wanted) continue;
        shown = wanted;
        figureGlyphs_.Lay(shown, laid_);
        const QRect row = TextRect(i + 1);
        ForEachChangedRun(figureRows_[i], laid_, [&](qreal from, qreal to) {
            const int left = kLeft + qFloor(from) - kInkMargin;
            update(QRect(left, row.top(), kLeft + qCeil(to) + kInkMargin - left, row.height()) &
                   row);
        });
        figureRows_[i].swap(laid_);
        AnnounceTextChange(this, i + 1);
    }
    figures_.totalBarWidth = figures.totalBarWidth;
    figures_.lineBarWidth = figures.lineBarWidth;
    figures_.face = figures.face;
    figures_.grade = figures.grade;
    // A key moves the line bar; the face and the total bar change seldom.
    if (figures_.face != shownFace_) {
        shownFace_ = figures_.face;
        update(QRect(kLeft, RowTop(6), kFaceSize, kFaceSize));
    }
    if (figures_.totalBarWidth != shownBars_.first) update(BarRect(kTotalBarTop));
    if (figures_.lineBarWidth != shownBars_.second) update(BarRect(kLineBarTop));
    shownBars_ = {figures_.totalBarWidth, figures_.lineBarWidth};
}

void ResultsPanel::SetFileName(const QString& name) {
    fileName_ = name;
    SetStaticText(0, fileNameText_, name, boldFont_);
}

void ResultsPanel::SetUser(const QString& text) {
    user_ = text;
    SetStaticText(kUserText, userText_, text, figureGlyphs_.Font());
}

// Laid out once per change, not at every repaint.
void ResultsPanel::SetStaticText(int i, QStaticText& shown, const QString& text,
                                 const QFont& font) {
    if (shown.text() == text) return;
    shown.setText(text);
    shown.prepare(QTransform(), font);
    update(TextRect(i));
    AnnounceTextChange(this, i);
}

std::vector<PaintedItem> ResultsPanel::AccessibleItems() const {
    std::vector<PaintedItem> items;
    for (int i = 0; i < kTextCount; ++i)
        items.push_back({QAccessible::StaticText,
                         [this, i] {
                             if (i == 0) return fileNameText_.text();
                             if (i == kUserText) return userText_.text();
                             return cp1252::ToQString(figures_.*kFigureTexts[i - 1]);
                         },
                         [this, i] { return TextRect(i); },
                         {}});
    return items;
}

// Where text i of the panel stands: the file name, the figures, the user.
QRect ResultsPanel::TextRect(int text) const {
    static constexpr int kRows[kTextCount] = {0, 1, 2, 3, 4, 5, 8, 9, 10, 11};
    const int top = RowTop(kRows[text]);
    return text == kTextCount - 1 ? QRect(kLeft, top, width() - 2 * kLeft, kLineStep + 10)
                                  : QRect(12, top, width() - 24, kLineStep);
}

RoundedPanel ResultsPanel::Box() const {
    return {QRectF(10.5, 10.5, width() - 21, height() - 21), 10, QColor(239, 235, 222), kBoxFill,
            QPen(kNavy)};
}

void ResultsPanel::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRegion& dirty = event->region();
    Box().Paint(painter, dirty);
    painter.setClipRegion(dirty);
    painter.setPen(Qt::white);
    // A key changes a figure or two: the others are not even handed to the painter.
    auto touched = [&](const QRectF& bounds) {
        return dirty.intersects(bounds.toAlignedRect().adjusted(-1, -1, 1, 1));
    };
    auto draw = [&](const QStaticText& shown, int x, int y) {
        if (touched(QRectF(QPointF(x, y), shown.size()))) painter.drawStaticText(x, y, shown);
    };
    auto drawFigure = [&](int figure, int row) {
        if (!dirty.intersects(TextRect(figure + 1))) return;
        const int top = RowTop(row) + 2;
        for (const PlacedGlyph& glyph : figureRows_[figure]) {
            const QRectF place(QPointF(kLeft + glyph.x, top), glyph.glyph->size());
            if (dirty.intersects(place.toAlignedRect().adjusted(-kInkMargin, -1, kInkMargin, 1)))
                painter.drawStaticText(place.topLeft(), *glyph.glyph);
        }
    };
    painter.setFont(boldFont_);
    draw(fileNameText_, (width() - qRound(fileNameText_.size().width())) / 2, RowTop(0) + 2);
    painter.setFont(figureGlyphs_.Font());
    for (int figure = 0; figure < 5; ++figure) drawFigure(figure, figure + 1);
    if (figures_.face)
        painter.drawPixmap(kLeft, RowTop(6), faces_[static_cast<int>(*figures_.face)]);
    for (int figure = 5; figure < kFigureCount; ++figure) drawFigure(figure, figure + 3);
    for (const auto& [top, width] : {std::pair(kTotalBarTop, figures_.totalBarWidth),
                                     std::pair(kLineBarTop, figures_.lineBarWidth)})
        if (dirty.intersects(BarRect(top))) DrawBar(painter, top, width);
    painter.setPen(Qt::white);
    draw(userText_, kLeft, RowTop(11) + 8);
}
