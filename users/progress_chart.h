#pragma once

#include <QWidget>
#include <vector>

#include "progress_axes.h"

// PPM and error percentage of the finished lessons over time: two lines with their points, PPM
// against the left scale and errors against the right one, the dates along the bottom as the
// time axis places them.
class ProgressChart : public QWidget {
    Q_OBJECT
  public:
    struct Point {
        double at = 0;  // along the time axis, 0 to 1
        int ppm = 0;
        int errorPercent = 0;
    };

    explicit ProgressChart(QWidget* parent = nullptr);

    void SetPoints(std::vector<Point> points, std::vector<TimeAxis::Label> labels);
    const std::vector<Point>& Points() const { return points_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QRect PlotRect() const;

    std::vector<Point> points_;
    std::vector<TimeAxis::Label> labels_;
    int64_t topPpm_ = 10, topErrors_ = 10;
};
