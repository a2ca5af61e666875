#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

#include "window_move.h"

// A white text of the painted chrome. A clickable one shows the hand and reports clicks; a
// hover-bold one turns bold while the pointer is strictly inside it; a draggable one moves
// the window when the pointer travels with the button held, and then is not clicked.
class TitleLabel : public QWidget {
    Q_OBJECT
  public:
    enum Behaviour { Clickable = 1, HoverBold = 2, Draggable = 4 };

    TitleLabel(const QString& text, const QFont& font, int behaviour, QWidget* parent);

    const QString& Text() const { return text_; }
    bool IsBold() const { return bold_; }
    void SetBold(bool bold);
    // The width of the plain text: what the layout of the title bar counts with.
    int TextWidth() const;

  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    void FitText();
    QFont ShownFont() const;

    QString text_;
    QFont font_;
    int behaviour_;
    bool bold_ = false;
    bool pressed_ = false;
    QPoint pressAt_;
    bool moving_ = false;
    WindowMove move_;
};
