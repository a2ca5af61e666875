/*
 * Paints a rounded box holding a wrapped explanation, a clock at the bottom right and a clickable
 * logo above it. The setters store a text only if it differs, then ask for a repaint and announce
 * the change to assistive tools. Everything is placed from Shape, so painting and the logo's hit
 * test agree at any panel size.
 */
#include "explanation_panel.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "hand_cursor.h"
#include "svg_picture.h"
#include "web_links.h"
#include "window_move.h"

namespace {

constexpr int kLogo = 90;

QFont ClockFont() {
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(19);
    font.setBold(true);
    return font;
}

}  // namespace

ExplanationPanel::ExplanationPanel(QWidget* parent)
    : QWidget(parent),
      logo_(RenderSvg(QStringLiteral(":/pictures/logo_fondo.svg"), {kLogo, kLogo})) {
    InstallPaintedAccessibility();
    setMouseTracking(true);
    // A press on the logo is kept out of dragging, so that its release can count as a click.
    DragWindowBy(this, [this](QPoint at) { return LogoRect().contains(at); });
}

// The half pixels put the one-pixel border on pixel centres, which keeps its straight sides sharp
// under antialiasing. A panel 400 wide gives a box from 10.5 to 389.5.
QRectF ExplanationPanel::Shape() const { return {10.5, 10.5, width() - 21.0, height() - 21.0}; }

QRect ExplanationPanel::ClockRect() const {
    const QRectF shape = Shape();
    const QFontMetrics metrics(ClockFont());
    // Measured on a fixed sample rather than on clock_, so the clock and the logo above it stay
    // put when the time changes.
    const int width = metrics.horizontalAdvance(QStringLiteral("00:00"));
    return {static_cast<int>(shape.right()) - 20 - width,
            static_cast<int>(shape.bottom()) - 10 - metrics.height(), width, metrics.height()};
}

QRect ExplanationPanel::LogoRect() const {
    // Shares the clock's right edge and rests on its top: with the box ending at 389.5, the left
    // edge is 389 - 20 - 90 = 279.
    return {static_cast<int>(Shape().right()) - 20 - kLogo, ClockRect().top() - kLogo, kLogo,
            kLogo};
}

void ExplanationPanel::mouseMoveEvent(QMouseEvent* event) {
    if (LogoRect().contains(event->position().toPoint()))
        setCursor(HandCursor());
    else
        unsetCursor();
}

void ExplanationPanel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && LogoRect().contains(event->position().toPoint()))
        OpenHomePage();
}

void ExplanationPanel::SetExplanation(const QString& text) {
    // Lone carriage returns break lines as CR LF pairs do.
    QString lines = text;
    // The pairs must go first; replacing single carriage returns first would turn each pair into
    // two line breaks.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (lines == explanation_) return;
    explanation_ = lines;
    update();
    // The number is the item's position in AccessibleItems, here and in SetClock; reordering that
    // list means changing both calls.
    AnnounceTextChange(this, 0);
}

void ExplanationPanel::SetClock(const QString& text) {
    if (text == clock_) return;
    clock_ = text;
    update();
    AnnounceTextChange(this, 1);
}

std::vector<PaintedItem> ExplanationPanel::AccessibleItems() const {
    return {
        {QAccessible::StaticText, [this] { return explanation_; }, [this] { return rect(); }, {}},
        {QAccessible::Clock, [this] { return clock_; }, [this] { return rect(); }, {}}};
}

void ExplanationPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(239, 235, 222));
    const QRectF shape = Shape();
    QPainterPath box;
    box.addRoundedRect(shape, 10, 10);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(box, QColor(0, 97, 156));
    painter.setPen(QColor(0, 0, 128));
    painter.drawPath(box);

    painter.drawPixmap(LogoRect().topLeft(), logo_);
    painter.setFont(ClockFont());
    painter.setPen(Qt::white);
    painter.drawText(ClockRect(), Qt::AlignRight | Qt::AlignVCenter, clock_);

    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    painter.setFont(font);
    // Drawn last, so long text runs over the logo and the clock instead of under them. The white
    // pen set for the clock still applies.
    painter.drawText(
        QRectF(shape.left() + 14, shape.top() + 8, shape.width() - 28, shape.height() - 16),
        Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs | Qt::TextWordWrap, explanation_);
}
