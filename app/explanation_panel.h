#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

#include "painted_accessible.h"

// PanelExplica: the explanation of the lesson, the wall clock and the faint logo.
class ExplanationPanel : public QWidget, public PaintedTexts {
    Q_OBJECT
  public:
    explicit ExplanationPanel(QWidget* parent = nullptr);

    void SetExplanation(const QString& text);
    void SetClock(const QString& text);
    const QString& Clock() const { return clock_; }
    // The explanation, then the clock.
    std::vector<PaintedItem> AccessibleItems() const override;
    // ImageLogoFondo: a click opens the home page; the rest of the panel drags the window.
    QRect LogoRect() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QRectF Shape() const;
    QRect ClockRect() const;

    QString explanation_, clock_;
    QPixmap logo_;
};
