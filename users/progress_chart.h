#pragma once

#include <QDateTime>
#include <QWidget>
#include <vector>

// PPM and error percentage of the finished lessons over time: two lines with their points, PPM
// against the left scale and errors against the right one, the dates along the bottom.
class ProgressChart : public QWidget {
    Q_OBJECT
  public:
    struct Point {
        QDateTime when;
        int ppm = 0;
        int errorPercent = 0;
    };

    explicit ProgressChart(QWidget* parent = nullptr);

    void SetPoints(std::vector<Point> points);
    const std::vector<Point>& Points() const { return points_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QRect PlotRect() const;

    std::vector<Point> points_;
    int topPpm_ = 10, topErrors_ = 10;
    qint64 firstMs_ = 0, spanMs_ = 1;
};
