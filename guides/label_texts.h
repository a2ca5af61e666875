#pragma once

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QString>

class QPainter;
class QRect;

// The hands' labels change with every key. Each text is laid out once and drawn where
// QPainter::drawText puts a line in its box: at the top, left or centred, and cut at the box
// when it does not fit. The painter's font must be the one given here.
class LabelTexts {
  public:
    explicit LabelTexts(const QFont& font) : font_(font) {}

    void Draw(QPainter& painter, const QRect& box, bool centred, const QString& text);

  private:
    QFont font_;
    QHash<QString, QStaticText> laidOut_;
};
