/*
 * Draws the PPM and error lines of the lessons with a legend, one grid and a value scale on each
 * side. SetPoints stores the data, works out both scale tops and asks for a repaint; paintEvent
 * only reads that state and takes the plot rectangle afresh from the current size and font. Places
 * along the time axis arrive as fractions from 0 to 1, so here they are only multiplied by the
 * plot width.
 */
#include "progress_chart.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <tuple>

#include "colour_scale.h"

namespace {

QColor ToQColor(Rgb rgb) { return QColor(rgb.r, rgb.g, rgb.b); }

const QColor kPpmColour = ToQColor(SpeedLineColour());
const QColor kErrorColour = ToQColor(ErrorLineColour());
const QColor kGrid(222, 222, 222);
constexpr int kTicks = 4;

}  // namespace

ProgressChart::ProgressChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ProgressChart"));
    setMinimumHeight(260);
    // With this on, Qt fills the widget with the palette's Window colour before paintEvent, which
    // therefore draws no background itself.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
}

void ProgressChart::SetPoints(std::vector<Point> points, std::vector<TimeAxis::Label> labels) {
    points_ = std::move(points);
    labels_ = std::move(labels);
    int64_t ppm = 0, errors = 0;
    for (const Point& p : points_) {
        // A tenth of headroom keeps the best lesson off the top edge: 200 PPM asks for 220 and
        // gets a top of 400, where 200 alone would get exactly 200. The sum is made in 64 bits so
        // it cannot overflow.
        ppm = std::max<int64_t>(ppm, int64_t{p.ppm} + p.ppm / 10);
        // One more is enough to clear the edge: 20 percent asks for 21 and gets a top of 40.
        errors = std::max<int64_t>(errors, int64_t{p.errorPercent} + 1);
    }
    topPpm_ = ScaleTop(ppm, kTicks);
    topErrors_ = ScaleTop(errors, kTicks);
    update();
}

QRect ProgressChart::PlotRect() const {
    const QFontMetrics metrics(font());
    // Both sides get the same width, which paintEvent relies on when it uses plot.left() as the
    // room for the right-hand numbers too.
    const int side = metrics.horizontalAdvance(QStringLiteral("0000")) + 28;
    return rect().adjusted(side, metrics.height() * 2 + 8, -side, -(metrics.height() + 12));
}

void ProgressChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect plot = PlotRect();
    const QFontMetrics metrics(font());

    // Legend.
    int x = plot.left();
    for (auto [name, colour, style] :
         {std::tuple{QStringLiteral("PPM"), kPpmColour, Qt::SolidLine},
          std::tuple{QStringLiteral("% de errores"), kErrorColour, Qt::DashLine}}) {
        const int middle = 6 + metrics.height() / 2;
        painter.setPen(QPen(colour, 3, style, Qt::FlatCap));
        painter.drawLine(x, middle, x + 24, middle);
        painter.setPen(Qt::black);
        painter.drawText(x + 30, 6 + metrics.ascent(), name);
        x += 30 + metrics.horizontalAdvance(name) + 24;
    }

    // Scales and grid.
    for (int i = 0; i <= kTicks; ++i) {
        // Pixels count downwards, so step i is taken off the bottom. ScaleTop gives multiples of
        // kTicks, which makes the numbers whole: a top of 400 is marked 0, 100, 200, 300 and 400.
        const int y = plot.bottom() - plot.height() * i / kTicks;
        painter.setPen(kGrid);
        painter.drawLine(plot.left(), y, plot.right(), y);
        painter.setPen(kPpmColour);
        painter.drawText(QRect(0, y - metrics.height() / 2, plot.left() - 6, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(topPpm_ * i / kTicks));
        painter.setPen(kErrorColour);
        painter.drawText(
            QRect(plot.right() + 6, y - metrics.height() / 2, plot.left() - 6, metrics.height()),
            Qt::AlignLeft | Qt::AlignVCenter, QString::number(topErrors_ * i / kTicks));
    }
    painter.setPen(Qt::black);
    painter.drawRect(plot);
    if (points_.empty()) {
        painter.drawText(plot, Qt::AlignCenter,
                         QStringLiteral("Todavía no hay lecciones terminadas."));
        return;
    }
    for (const TimeAxis::Label& label : labels_) {
        const QString text = QString::fromLatin1(label.text);
        const int at = plot.left() + static_cast<int>(plot.width() * label.at);
        const int w = metrics.horizontalAdvance(text);
        // Centres the text under its place, then keeps it inside the widget. The inner max covers
        // a text wider than the widget, since std::clamp needs its upper bound not to be below the
        // lower one.
        painter.drawText(std::clamp(at - w / 2, 0, std::max(0, width() - w)),
                         plot.bottom() + 6 + metrics.ascent(), text);
    }

    // The two lines.
    auto place = [&](const Point& p, int value, int64_t top) {
        // Both tops are 10 at least, so the division below is never by zero.
        return QPointF(plot.left() + plot.width() * p.at,
                       plot.bottom() - plot.height() * static_cast<double>(value) / top);
    };
    for (bool ppm : {true, false}) {
        const QColor colour = ppm ? kPpmColour : kErrorColour;
        QPainterPath line;
        for (std::size_t i = 0; i < points_.size(); ++i) {
            const QPointF at = place(points_[i], ppm ? points_[i].ppm : points_[i].errorPercent,
                                     ppm ? topPpm_ : topErrors_);
            if (i == 0)
                line.moveTo(at);
            else
                line.lineTo(at);
        }
        // Dashed errors: the two lines differ in more than colour.
        painter.setPen(QPen(colour, 2, ppm ? Qt::SolidLine : Qt::DashLine));
        // Clears the brush left by the circles of the previous round; with it, drawPath would fill
        // the area under the error line.
        painter.setBrush(Qt::NoBrush);
        // A single lesson leaves only a moveTo in the path, which shows no line; its circle below
        // is what marks it.
        painter.drawPath(line);
        // Points only while they are few enough to tell apart.
        if (points_.size() > static_cast<std::size_t>(plot.width() / 6)) continue;
        painter.setBrush(colour);
        for (const Point& p : points_)
            painter.drawEllipse(place(p, ppm ? p.ppm : p.errorPercent, ppm ? topPpm_ : topErrors_),
                                3, 3);
    }
}
