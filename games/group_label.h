#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

// One falling group of the rain: its text centred in bold blue, on whatever lies behind it.
class GroupLabel : public QWidget {
  public:
    explicit GroupLabel(QWidget* parent);

    void SetText(const QString& text);
    QString Text() const { return text_; }
    void SetColour(const QColor& colour);
    QColor Colour() const { return colour_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString text_;
    QColor colour_{0, 0, 255};
};
