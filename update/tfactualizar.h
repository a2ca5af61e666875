#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <string>

#include "http_get_text.h"

class QLabel;
class QPushButton;
class QTimer;
class QWidget;
class TConectar;

// The update check: each opening asks the server for the latest version on a worker thread
// while a strip slides, and ends saying whether a newer version can be downloaded.
class TFActualizar : public QDialog {
    Q_OBJECT
  public:
    explicit TFActualizar(QWidget* parent = nullptr);
    // versionAddress: where the latest version number is read.
    TFActualizar(std::string versionAddress, HttpLimits limits, QWidget* parent = nullptr);
    // Waits at most a second for each check still running; a worker that does not end by then
    // is left to the end of the process rather than destroyed while it runs.
    ~TFActualizar() override;

    QTimer* Timer1() const { return timer1_; }
    TConectar* Worker() const { return worker_; }
    QWidget* ImgBarrita() const { return imgBarrita_; }

  public slots:
    void Timer1Timer();
    void BtnCancelarClick();
    void BtnFinalizarClick();

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void FormShow();
    void FormClose();
    void ShowState(const QString& superior, const QString& central);
    // Hands a worker whose result nobody will read over to its own end.
    void LetGo(TConectar* worker);

    const std::string versionAddress_;
    const HttpLimits limits_;
    QLabel* labelSuperior_;
    QLabel* labelCentral_;
    QWidget* panelBarrita_;
    QWidget* imgBarrita_;
    QPushButton* btnFinalizar_;
    QPushButton* btnCancelar_;
    QTimer* timer1_;
    int StripStep = 2;
    TConectar* worker_ = nullptr;
    QList<QPointer<TConectar>> released_;
};
