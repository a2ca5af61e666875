#pragma once

#include <QDate>
#include <QDialog>
#include <vector>

#include "lesson_history.h"

class DailyGoalStrip;
class ProgressChart;
class QLabel;
class QSpinBox;
class QTableWidget;

// "Mi progreso": PPM and error percentage of every finished lesson and exam of the user over
// time, the days of the last weeks that met the daily goal and the streak, a row per lesson with
// its best figures, and the export of the whole history as CSV.
class TFMiProgreso : public QDialog {
    Q_OBJECT

  public:
    explicit TFMiProgreso(QWidget* parent = nullptr);

    // userLabel is what the window's title names.
    void ShowLessons(std::vector<LessonRecord> lessons, const QString& userLabel);
    // The learner's minutes a day; changing them in the window redraws the days and the streak
    // and tells DailyMinutesChanged.
    void SetDailyMinutes(int minutes);
    // The day the strip ends on; today unless a test says otherwise.
    void SetToday(QDate today) { today_ = today; }
    // Writes the CSV through a temporary file; the message to show when it fails.
    std::optional<QString> ExportCsv(const QString& path) const;

    ProgressChart& Chart() { return *chart_; }
    DailyGoalStrip& GoalStrip() { return *goalStrip_; }
    QLabel& StreakLabel() { return *streak_; }
    QSpinBox& DailyMinutes() { return *dailyMinutes_; }
    QTableWidget& Table() { return *table_; }

  signals:
    void DailyMinutesChanged(int minutes);

  private:
    void BtnExportarClick();
    void ShowDailyGoal();

    std::vector<LessonRecord> lessons_;
    ProgressChart* chart_;
    QSpinBox* dailyMinutes_;
    DailyGoalStrip* goalStrip_;
    QLabel* streak_;
    QTableWidget* table_;
    QDate today_;
};
