#include "bottom_strip.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "settings.h"
#include "web_links.h"

namespace {

QFont StripFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    return font;
}

void DrawEngraved(QPainter& painter, const QRect& where, const QString& text) {
    painter.setPen(Qt::white);
    painter.drawText(where, Qt::AlignLeft | Qt::AlignVCenter, text);
    painter.setPen(QColor(128, 128, 128));
    painter.drawText(where.translated(2, 1), Qt::AlignLeft | Qt::AlignVCenter, text);
}

}  // namespace

BottomStrip::BottomStrip(QWidget* parent) : QWidget(parent) {
    setFixedHeight(kHeight);
    setMouseTracking(true);
}

QRect BottomStrip::WebRect() const {
    const int w = QFontMetrics(StripFont()).horizontalAdvance(QString::fromUtf8(HomePageAddress));
    return {width() - w - 22, 0, w, kHeight - 1};
}

QRect BottomStrip::MailRect() const {
    const int w =
        QFontMetrics(StripFont()).horizontalAdvance(QString::fromUtf8(ContactEmailAddress));
    return {(width() - w) / 2 - 2, 0, w, kHeight - 1};
}

void BottomStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(239, 235, 222));
    painter.setFont(StripFont());
    DrawEngraved(painter, QRect(8, 0, width() / 3, kHeight - 1), QString::fromUtf8(AuthorLine));
    DrawEngraved(painter, MailRect(), QString::fromUtf8(ContactEmailAddress));
    DrawEngraved(painter, WebRect(), QString::fromUtf8(HomePageAddress));
}

void BottomStrip::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (WebRect().contains(at))
        OpenHomePage();
    else if (MailRect().contains(at))
        OpenMailTo();
}
