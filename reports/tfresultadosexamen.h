#pragma once

#include <QDialog>
#include <functional>

#include "lesson_ports.h"

class QHBoxLayout;
class QLabel;
class QScrollArea;
class QToolButton;
class SvgPicture;
class TColoredLabel;

// The exam results window: the text to copy above, what was typed below with every wrong key
// in red, the figures at the bottom; the typed text can be saved as a web page.
class TFResultadosExamen : public QDialog {
    Q_OBJECT
  public:
    explicit TFResultadosExamen(QWidget* parent = nullptr);

    // Fills the window and shows it modally.
    void ShowExamResults(const ExamResults& results);
    // Writes the page to path with its extension made ".htm" and confirms it; a failure is
    // reported and leaves an existing file whole. Returns whether the page was written.
    bool SavePageTo(const QString& path);

    TColoredLabel& TypedLabel() { return *coloredLabel_; }
    // Adds "Mis errores…" beside the save button, opening the error keyboard of the exam.
    void OfferKeyErrors(const std::function<void()>& open);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void FormShow();
    void SBGuardarClick();
    void ShowCloseLook(bool pointerOver);

    QLabel* Label1;
    QScrollArea* SBACopiar;
    QLabel* LabelACopiar;
    QLabel* Label2;
    // Label2 and the buttons beside it.
    QHBoxLayout* buttonRow_;
    QToolButton* SBGuardar;
    QScrollArea* SBCopiado;
    TColoredLabel* coloredLabel_;
    QWidget* PanelBoton;
    QLabel* LabelPPM;
    QLabel* LabelNErrores;
    QLabel* LabelNota;
    SvgPicture* Boton;
};
