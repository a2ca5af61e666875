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

// The smallest scale top of kTicks steps of 1, 2 or 5 times a power of ten that reaches top.
int RoundTop(int top) {
    for (int magnitude = 1; magnitude <= 100000000; magnitude *= 10)
        for (int factor : {1, 2, 5})
            if (factor * magnitude * kTicks >= top) return factor * magnitude * kTicks;
    return top;
}

}  // namespace

ProgressChart::ProgressChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ProgressChart"));
    setMinimumHeight(260);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
}

void ProgressChart::SetPoints(std::vector<Point> points) {
    points_ = std::move(points);
    topPpm_ = topErrors_ = 10;
    for (const Point& p : points_) {
        topPpm_ = std::max(topPpm_, p.ppm + p.ppm / 10);
        topErrors_ = std::max(topErrors_, p.errorPercent + 1);
    }
    topPpm_ = RoundTop(topPpm_);
    topErrors_ = RoundTop(topErrors_);
    if (points_.empty()) {
        firstMs_ = 0;
        spanMs_ = 1;
    } else {
        // An hour of room at each end, so single lessons stand inside the plot.
        firstMs_ = points_.front().when.toMSecsSinceEpoch() - 3600 * 1000;
        spanMs_ =
            std::max<qint64>(points_.back().when.toMSecsSinceEpoch() + 3600 * 1000 - firstMs_, 1);
    }
    update();
}

QRect ProgressChart::PlotRect() const {
    const QFontMetrics metrics(font());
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
    const bool shortSpan = spanMs_ < 2LL * 24 * 3600 * 1000;
    for (int i = 0; i <= kTicks; ++i) {
        const QDateTime when = QDateTime::fromMSecsSinceEpoch(firstMs_ + spanMs_ * i / kTicks);
        const QString label =
            when.toString(shortSpan ? QStringLiteral("dd/MM HH:mm") : QStringLiteral("dd/MM/yy"));
        const int at = plot.left() + plot.width() * i / kTicks;
        const int w = metrics.horizontalAdvance(label);
        painter.drawText(std::clamp(at - w / 2, 0, width() - w),
                         plot.bottom() + 6 + metrics.ascent(), label);
    }

    // The two lines.
    auto place = [&](const Point& p, int value, int top) {
        const qint64 t = p.when.toMSecsSinceEpoch() - firstMs_;
        return QPointF(plot.left() + plot.width() * static_cast<double>(t) / spanMs_,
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
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(line);
        // Points only while they are few enough to tell apart.
        if (points_.size() > static_cast<std::size_t>(plot.width() / 6)) continue;
        painter.setBrush(colour);
        for (const Point& p : points_)
            painter.drawEllipse(place(p, ppm ? p.ppm : p.errorPercent, ppm ? topPpm_ : topErrors_),
                                3, 3);
    }
}
