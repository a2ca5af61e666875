#pragma once

#include <QDialog>

class QScrollArea;

// The posture tips: one page of advice and two illustrations that scrolls up and down.
class TFConsejos : public QDialog {
    Q_OBJECT
  public:
    explicit TFConsejos(QWidget* parent = nullptr);

    QScrollArea* ScrollBox() const { return scrollBox_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QScrollArea* scrollBox_;
};
