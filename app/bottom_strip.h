#pragma once

#include <QWidget>

#include "painted_accessible.h"

// PanelInferior: the author line and the engraved links to the home page and the e-mail; a
// press anywhere else drags the window.
class BottomStrip : public QWidget, public PaintedTexts {
    Q_OBJECT
  public:
    static constexpr int kHeight = 14;
    explicit BottomStrip(QWidget* parent = nullptr);

    // Where the clickable grey copies LabelWeb1 and LabelCorreo1 lie.
    QRect WebRect() const;
    QRect MailRect() const;
    // The pressed look: the white and the grey copy of a link have swapped colours.
    bool WebInverted() const { return webInverted_; }
    bool MailInverted() const { return mailInverted_; }
    // The author line, then the e-mail and the home page as links that screen readers can press.
    std::vector<PaintedItem> AccessibleItems() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool OnLink(QPoint at) const;

    bool webInverted_ = false;
    bool mailInverted_ = false;
    bool webPressed_ = false;
};
