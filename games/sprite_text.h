#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QPixmap>
#include <QString>
#include <QWidget>

// The width of a row of letters set side by side, each at its own advance.
int SpriteRowWidth(const QFontMetrics& metrics, const QString& text);

// Big letters on whatever lies behind them, each letter painted once per colour and copied in
// afterwards: glyphs this large are filled as outlines on every paint otherwise.
class SpriteText : public QWidget {
  public:
    SpriteText(QWidget* parent, const QFont& font);

    void SetText(const QString& text);
    QString Text() const { return text_; }
    void SetColour(const QColor& colour);
    QColor Colour() const { return colour_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const QPixmap& Sprite(QChar letter);

    QFontMetrics metrics_;
    QString text_;
    QColor colour_{0, 0, 255};
    QHash<quint64, QPixmap> sprites_;
    qreal spriteRatio_ = 0;  // the pixel ratio the sprites were painted at
};
