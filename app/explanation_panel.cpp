#include "explanation_panel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include "svg_picture.h"

namespace {
constexpr int kLogo = 90;
}

ExplanationPanel::ExplanationPanel(QWidget* parent)
    : QWidget(parent),
      logo_(RenderSvg(QStringLiteral(":/pictures/logo_fondo.svg"), {kLogo, kLogo})) {
    InstallPaintedAccessibility();
}

void ExplanationPanel::SetExplanation(const QString& text) {
    // Lone carriage returns break lines as CR LF pairs do.
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (lines == explanation_) return;
    explanation_ = lines;
    update();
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
    const QRectF shape(10.5, 10.5, width() - 21, height() - 21);
    QPainterPath box;
    box.addRoundedRect(shape, 10, 10);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(box, QColor(0, 97, 156));
    painter.setPen(QColor(0, 0, 128));
    painter.drawPath(box);

    QFont clockFont(QStringLiteral("Courier New"));
    clockFont.setPixelSize(19);
    clockFont.setBold(true);
    const QFontMetrics clockMetrics(clockFont);
    const QRect clockRect(static_cast<int>(shape.right()) - 20 -
                              clockMetrics.horizontalAdvance(QStringLiteral("00:00")),
                          static_cast<int>(shape.bottom()) - 10 - clockMetrics.height(),
                          clockMetrics.horizontalAdvance(QStringLiteral("00:00")),
                          clockMetrics.height());
    painter.drawPixmap(QPointF(shape.right() - 20 - kLogo, clockRect.top() - kLogo), logo_);
    painter.setFont(clockFont);
    painter.setPen(Qt::white);
    painter.drawText(clockRect, Qt::AlignRight | Qt::AlignVCenter, clock_);

    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    painter.setFont(font);
    painter.drawText(
        QRectF(shape.left() + 14, shape.top() + 8, shape.width() - 28, shape.height() - 16),
        Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs | Qt::TextWordWrap, explanation_);
}
