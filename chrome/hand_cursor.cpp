#include "hand_cursor.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace {

constexpr int kSize = 32;
// The tip of the index finger in the picture.
constexpr int kHotX = 11, kHotY = 2;

QCursor* cursor = nullptr;

QCursor Build() {
    const qreal ratio = qGuiApp->devicePixelRatio();
    QPixmap picture(QSize(kSize, kSize) * ratio);
    picture.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/cursors/apuntando.svg"));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    picture.setDevicePixelRatio(ratio);
    return QCursor(picture, kHotX, kHotY);
}

}  // namespace

const QCursor& HandCursor() {
    if (!cursor) {
        cursor = new QCursor(Build());
        // Freed with the application, while the window system can still release it.
        qAddPostRoutine([] {
            delete cursor;
            cursor = nullptr;
        });
    }
    return *cursor;
}
