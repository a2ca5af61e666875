#pragma once

#include <QDialog>
#include <string>
#include <vector>

class ProgressStore;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class SvgPicture;

enum class UserDialogMode { Save, Open };

// Asks for a new user name (save) or offers the saved ones (open). Created once and reused;
// the caller sets the mode before each exec().
class TFUsuarios : public QDialog {
    Q_OBJECT
  public:
    explicit TFUsuarios(const ProgressStore& store, QWidget* parent = nullptr);

    void SetMode(UserDialogMode mode) { mode_ = mode; }
    UserDialogMode Mode() const { return mode_; }
    // The name accepted by OK (Windows-1252), exactly as typed or as saved.
    std::string AcceptedName() const;

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FormShow();
    void BtnAceptarClick(QLabel* clicked);
    void BtnCancelarClick(QLabel* clicked);
    void SetUnderline(QLabel* label, bool underline);

    const ProgressStore& store_;
    UserDialogMode mode_ = UserDialogMode::Save;
    std::vector<std::string> names_;

    QWidget* Panel1;
    QWidget* PanelPrincipal;
    SvgPicture* Image1;
    SvgPicture* Image2;
    QLabel* Label1;
    QLabel* Label3;
    QComboBox* CBUsuarios;
    QLabel* Label2;
    QLineEdit* EditClave;
    SvgPicture* ImgAceptar;
    QLabel* LabelAceptar;
    SvgPicture* ImgCancelar;
    QLabel* LabelCancelar;
    QPushButton* BtnAceptar;
    QPushButton* BtnCancelar;
};
