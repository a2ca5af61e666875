#pragma once

#include <QDialog>
#include <QString>

#include "lesson_ports.h"

class QLabel;
class QTimer;
class QWidget;

// The about window: each time it opens it types the home page address letter by letter, with a
// click per letter, and then opens that page in the browser.
class TFAcercahttp : public QDialog {
    Q_OBJECT
  public:
    explicit TFAcercahttp(CuePlayer& cues, QWidget* parent = nullptr);

    // The pause before the first letter and after each one; the window's own are 20 and 130 ms.
    void SetStepIntervals(int firstMs, int letterMs);
    bool Animating() const { return animating_; }
    QLabel* Label2() const { return label2_; }
    QWidget* ImgFlecha() const { return imgFlecha_; }

    // One step of the animation: the next letter, or once all are typed, the arrow under the
    // last one and the home page opened.
    void AnimationStep();

  public slots:
    // A request to close waits for the animation to end.
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void FormActivate();
    void ShowTyped(const QString& text);

    CuePlayer& cues_;
    QLabel* label1_;
    QLabel* label2_;
    QWidget* imgFlecha_;
    QTimer* step_;
    int firstMs_ = 20, letterMs_ = 130;
    int typed_ = 0;
    bool animating_ = false;
    bool closeRequested_ = false;
};
