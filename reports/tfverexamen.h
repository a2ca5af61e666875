#pragma once

#include <QDialog>
#include <QStringList>
#include <string>

#include "on_demand_module.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The exam viewer: a built-in exam's text to read, save as a text file or print, with its
// line and character counts.
class TFVerExamen : public QDialog {
    Q_OBJECT
  public:
    explicit TFVerExamen(QWidget* parent = nullptr);

    // Puts the text (Windows-1252, as stored) into the box and shows the viewer modally.
    void ShowExamText(const std::string& text);
    // The lines as the box shows them, each stored line broken where the box wraps it.
    QStringList ShownLines() const;
    // Writes the text as stored to path with its extension made ".txt"; a failure is reported.
    bool SaveTextTo(const QString& path);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void FormShow();
    void btnGuardarClick();
    void BitBtnImprimirClick();

    std::string text_;
    OnDemandModule printModule_;
    QPlainTextEdit* Memo1;
    QWidget* Panel1;
    QLabel* LabelNLin;
    QLabel* LabelNCar;
    QPushButton* BitBtnImprimir;
    QPushButton* btnGuardar;
    QPushButton* btnCerrar;
};
