#pragma once

#include <QWidget>

#include "daily_goal.h"

// The last weeks of "Objetivo diario", a square a day, oldest first and a week a column: the
// days that met the goal darkest and ticked, the days of some practice lighter, the rest palest.
class DailyGoalStrip : public QWidget {
    Q_OBJECT
  public:
    explicit DailyGoalStrip(QWidget* parent = nullptr);

    void SetDays(std::vector<DailyGoalDay> days);
    const std::vector<DailyGoalDay>& Days() const { return days_; }
    QSize sizeHint() const override;

    // Where each day is drawn, for the painting and the tests alike.
    QRect DayRect(int index) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<DailyGoalDay> days_;
};
