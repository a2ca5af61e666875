#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "class_reader.h"
#include "on_first_use.h"

class ClassServer;
class KeyboardLayout;
class ProgressChart;
class QLabel;
class QTableWidget;
class TFMisErrores;
class TFResultadosExamen;

// What "Aula..." shows a teacher's login: the class's learners with where each stands, the
// chosen learner's PPM and errors over time and exams (those that look gamed marked, for the
// teacher to look at), the class's weakest keys on the keyboard and the class as CSV.
class TFAulaProfesor : public QDialog {
    Q_OBJECT
  public:
    // openSettings opens the learner's "Aula" window, where the service is chosen; the class's
    // keys are shown on activeLayout.
    TFAulaProfesor(QWidget* parent, std::function<void()> openSettings,
                   std::function<const KeyboardLayout&()> activeLayout);
    ~TFAulaProfesor() override;

    // Reads the whole class; the message (Windows-1252) when the server cannot be read.
    std::optional<std::string> ShowClass(ClassServer& server);
    void ShowLearner(int row);
    // The exam of that row of the exams table in the coloured comparison.
    void OpenExam(int row);
    void ShowClassKeys();
    // Writes the CSV through a temporary file; the message to show when it fails.
    std::optional<QString> ExportCsv(const QString& path) const;

    QTableWidget& Learners() { return *learnersTable_; }
    QTableWidget& Exams() { return *examsTable_; }
    ProgressChart& Chart() { return *chart_; }
    TFMisErrores& ErrorKeyboard();
    TFResultadosExamen& ExamWindow();

  private:
    void BtnExportarClick();

    std::function<const KeyboardLayout&()> activeLayout_;
    ClassData data_;
    std::vector<LearnerSummary> learners_;
    std::vector<ClassRecord> shownExams_;
    QTableWidget* learnersTable_;
    ProgressChart* chart_;
    QTableWidget* examsTable_;
    OnFirstUse<TFMisErrores> errorKeyboard_;
    OnFirstUse<TFResultadosExamen> examWindow_;
};
