#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

// PanelExplica: the explanation of the lesson, the wall clock and the faint logo.
class ExplanationPanel : public QWidget {
    Q_OBJECT
  public:
    explicit ExplanationPanel(QWidget* parent = nullptr);

    void SetExplanation(const QString& text);
    void SetClock(const QString& text);
    const QString& Clock() const { return clock_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString explanation_, clock_;
    QPixmap logo_;
};
