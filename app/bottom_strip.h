#pragma once

#include <QWidget>

// PanelInferior: the author line and the engraved links to the home page and the e-mail.
class BottomStrip : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kHeight = 14;
    explicit BottomStrip(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QRect WebRect() const;
    QRect MailRect() const;
};
