/*
 * Paints the days handed to SetDays as squares in week columns. sizeHint and DayRect compute from
 * the same constants, so a change to one must be matched in the other or squares fall outside the
 * widget. A day's place in the list decides its square; its date gives just the number shown.
 */
#include "daily_goal_strip.h"

#include <QPainter>

#include "colour_scale.h"

namespace {

constexpr int kSide = 22, kGap = 3, kWeekGap = 8;

QColor ToQColor(Rgb rgb) { return QColor(rgb.r, rgb.g, rgb.b); }

Rgb DayColour(const DailyGoalDay& day) {
    if (day.met) return ScaleColour(kScaleSteps - 2);
    return day.minutes > 0 ? ScaleColour(2) : ScaleColour(0);
}

}  // namespace

DailyGoalStrip::DailyGoalStrip(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TiraObjetivo"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The preferred width depends on the number of days, so the layout has to be told as well as the
// painting.
void DailyGoalStrip::SetDays(std::vector<DailyGoalDay> days) {
    days_ = std::move(days);
    updateGeometry();
    update();
}

// Index 9 is week 1, row 2: x = 1 * 30, y = 2 * 25. Columns count from the list's first day,
// whatever weekday it is.
QRect DailyGoalStrip::DayRect(int index) const {
    const int week = index / 7, weekday = index % 7;
    return {week * (kSide + kWeekGap), weekday * (kSide + kGap), kSide, kSide};
}

QSize DailyGoalStrip::sizeHint() const {
    // Rounds up: 15 days give 3 columns, 3 * 30 - 8 = 82 pixels wide. An empty list keeps the
    // width of one column.
    const int weeks = static_cast<int>((days_.size() + 6) / 7);
    return {std::max(1, weeks) * (kSide + kWeekGap) - kWeekGap, 7 * (kSide + kGap) - kGap};
}

void DailyGoalStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont small = font();
    small.setPixelSize(10);
    painter.setFont(small);
    for (int i = 0; i < static_cast<int>(days_.size()); ++i) {
        const DailyGoalDay& day = days_[static_cast<std::size_t>(i)];
        const QRect box = DayRect(i);
        const Rgb colour = DayColour(day);
        painter.setPen(QColor(150, 150, 150));
        painter.setBrush(ToQColor(colour));
        // A one-pixel pen draws its outline one pixel past the given width and height, so the
        // rectangle is shrunk to stay in its square.
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        painter.setPen(NeedsLightText(colour) ? Qt::white : Qt::black);
        // A tick as well as the colour, so that a met day never rests on colour alone.
        const QString text =
            day.met ? QStringLiteral("✓") : QString::number(static_cast<unsigned>(day.day.day()));
        painter.drawText(box, Qt::AlignCenter, text);
    }
    if (!days_.empty()) {
        // The newest day comes last in the list. Its frame is drawn after the squares and without
        // a brush, so that it covers neither colour nor text.
        painter.setPen(QPen(Qt::black, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(DayRect(static_cast<int>(days_.size()) - 1).adjusted(1, 1, -1, -1));
    }
}
