#pragma once

#include <QDialog>
#include <functional>

#include "lesson_report.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// The lesson results window: the eleven-line report, which can be saved as a text file.
class TFResultados : public QDialog {
    Q_OBJECT
  public:
    explicit TFResultados(QWidget* parent = nullptr);

    // Rebuilds the report from the main window's texts and shows it modally.
    void ShowResults(const LessonReportInput& input, int grade);
    // Writes the report to path with its extension made ".txt"; a failure is reported and
    // leaves an existing file whole. Returns whether the file was written.
    bool SaveReportTo(const QString& path);
    const LessonReport& Report() const { return report_; }
    // Adds "Mis errores…" beside "Guardar", opening the error keyboard of the lesson.
    void OfferKeyErrors(const std::function<void()>& open);
    // A line under the report (where the class server stands); hidden while empty.
    void ShowNote(const QString& text);
    const QLabel& Note() const { return *labelNote_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void FormShow();
    void BuildLessonReport();
    void btnGuardarClick();

    QLabel* labelNote_;
    LessonReportInput input_;
    int grade_ = 0;
    LessonReport report_;
    bool sized_ = false;

    QPlainTextEdit* Memo1;
    QWidget* PanelInferior;
    QLabel* Label1;
    QPushButton* btnGuardar;
    QPushButton* btnMisErrores = nullptr;
    QPushButton* btnCerrar;
};
