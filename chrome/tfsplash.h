#pragma once

#include <QDialog>

#include "lesson_ports.h"

class QLabel;
class QTimer;
class QWidget;

// The start-up window: the program's picture and a bar that slides in, clicking at each step,
// and closes the window when it has gone all the way in. Shown with exec().
class TFSplash : public QDialog {
    Q_OBJECT
  public:
    explicit TFSplash(CuePlayer& cues, QWidget* parent = nullptr);

    QTimer* TimerBarra() const { return timerBarra_; }

  public slots:
    void TimerBarraTimer();

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    CuePlayer& cues_;
    QWidget* panelProgreso_;
    QWidget* imgProgresoInt_;
    QLabel* labelVer_;
    QTimer* timerBarra_;
};
