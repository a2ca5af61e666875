#include "results_panel.h"

#include <QPaintEvent>
#include <QPainter>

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

int RowTop(int row) { return kTop + row * kLineStep; }

void DrawBar(QPainter& painter, int top, int width) {
    const QRect frame(kBarLeft, top, kProgressFrameWidth, kBarHeight);
    painter.fillRect(frame, kBarFrame);
    painter.setPen(QColor(0, 60, 100));
    painter.drawLine(frame.topLeft(), frame.topRight());
    painter.drawLine(frame.topLeft(), frame.bottomLeft());
    if (width <= 0) return;
    // Square corners cut by one pixel: at 9 pixels high it reads as the rounded bar, without the
    // cost of an antialiased path on every key.
    const QRect bar(kBarLeft, top, width, kBarHeight);
    painter.fillRect(bar.adjusted(1, 1, -1, -1), kNavy);
    painter.setPen(Qt::white);
    painter.drawLine(bar.left() + 1, bar.top(), bar.right() - 1, bar.top());
    painter.drawLine(bar.left() + 1, bar.bottom(), bar.right() - 1, bar.bottom());
    painter.drawLine(bar.left(), bar.top() + 1, bar.left(), bar.bottom() - 1);
    painter.drawLine(bar.right(), bar.top() + 1, bar.right(), bar.bottom() - 1);
}

// The figure texts of the panel after the file name, in the order of their rows.
constexpr std::string Figures::*kFigureTexts[] = {
    &Figures::ppm,  &Figures::tiempo, &Figures::errores, &Figures::aciertos,
    &Figures::nota, &Figures::linea,  &Figures::total,   &Figures::lineaBar,
};

}  // namespace

ResultsPanel::ResultsPanel(QWidget* parent)
    : QWidget(parent),
      faces_{RenderSvg(QStringLiteral(":/pictures/cara_triste.svg"), {kFaceSize, kFaceSize}),
             RenderSvg(QStringLiteral(":/pictures/cara_normal.svg"), {kFaceSize, kFaceSize}),
             RenderSvg(QStringLiteral(":/pictures/cara_sonrie.svg"), {kFaceSize, kFaceSize})} {
    InstallPaintedAccessibility();
    setFixedWidth(kWidth);
    setAttribute(Qt::WA_OpaquePaintEvent);
    for (QStaticText& text : texts_) text.setTextFormat(Qt::PlainText);
    // Nothing is shown yet, whatever the figures start as.
    for (std::string Figures::*text : kFigureTexts) (figures_.*text).clear();
}

// Every key hands over all the figures; only the texts that changed are converted and laid
// out again.
void ResultsPanel::ShowFigures(const Figures& figures) {
    for (int i = 0; i < static_cast<int>(std::size(kFigureTexts)); ++i) {
        std::string& shown = figures_.*kFigureTexts[i];
        const std::string& wanted = figures.*kFigureTexts[i];
        if (shown == wanted) continue;
        shown = wanted;
        SetText(i + 1, cp1252::ToQString(shown));
    }
    figures_.totalBarWidth = figures.totalBarWidth;
    figures_.lineBarWidth = figures.lineBarWidth;
    figures_.face = figures.face;
    figures_.grade = figures.grade;
    if (figures_.face != shownFace_ || figures_.totalBarWidth != shownBars_.first ||
        figures_.lineBarWidth != shownBars_.second) {
        shownFace_ = figures_.face;
        shownBars_ = {figures_.totalBarWidth, figures_.lineBarWidth};
        update(QRect(kLeft, RowTop(6), width() - 2 * kLeft, RowTop(11) - RowTop(6)));
    }
}

void ResultsPanel::SetFileName(const QString& name) {
    fileName_ = name;
    SetText(0, name);
}

void ResultsPanel::SetUser(const QString& text) {
    user_ = text;
    SetText(kTextCount - 1, text);
}

// Laid out once per change, not at every repaint.
void ResultsPanel::SetText(int i, const QString& text) {
    if (texts_[i].text() == text) return;
    texts_[i].setText(text);
    texts_[i].prepare(QTransform(), PanelFont(i == 0));
    update(TextRect(i));
    AnnounceTextChange(this, i);
}

std::vector<PaintedItem> ResultsPanel::AccessibleItems() const {
    std::vector<PaintedItem> items;
    for (int i = 0; i < kTextCount; ++i)
        items.push_back({QAccessible::StaticText,
                         [this, i] { return texts_[i].text(); },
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
    auto draw = [&](int text, int x, int y) {
        const QRect row = TextRect(text);
        if (dirty.intersects(QRect(0, row.top(), width(), row.height())))
            painter.drawStaticText(x, y, texts_[text]);
    };
    painter.setFont(PanelFont(true));
    draw(0, (width() - qRound(texts_[0].size().width())) / 2, RowTop(0) + 2);
    painter.setFont(PanelFont(false));
    for (int row = 1; row <= 5; ++row) draw(row, kLeft, RowTop(row) + 2);
    if (figures_.face)
        painter.drawPixmap(kLeft, RowTop(6), faces_[static_cast<int>(*figures_.face)]);
    draw(6, kLeft, RowTop(8) + 2);
    draw(7, kLeft, RowTop(9) + 2);
    draw(8, kLeft, RowTop(10) + 2);
    DrawBar(painter, RowTop(9) + 4, figures_.totalBarWidth);
    DrawBar(painter, RowTop(10) + 4, figures_.lineBarWidth);
    painter.setPen(Qt::white);
    draw(9, kLeft, RowTop(11) + 8);
}
