#pragma once

#include <QDialog>
#include <vector>

#include "lesson_history.h"

class ProgressChart;
class QTableWidget;

// "Mi progreso": PPM and error percentage of every finished lesson and exam of the user over
// time, a row per lesson with its best figures, and the export of the whole history as CSV.
class TFMiProgreso : public QDialog {
    Q_OBJECT

  public:
    explicit TFMiProgreso(QWidget* parent = nullptr);

    // userLabel is what the window's title names.
    void ShowLessons(std::vector<LessonRecord> lessons, const QString& userLabel);
    // Writes the CSV through a temporary file; the message to show when it fails.
    std::optional<QString> ExportCsv(const QString& path) const;

    ProgressChart& Chart() { return *chart_; }
    QTableWidget& Table() { return *table_; }

  private:
    void BtnExportarClick();

    std::vector<LessonRecord> lessons_;
    ProgressChart* chart_;
    QTableWidget* table_;
};
