/*
 * Shows an SVG in a widget that also acts as a button, and renders SVGs to pixmaps. The widget
 * turns a left press followed by a release inside it into one clicked signal. It folds enter, move
 * and leave events into inside_, so that hovered is sent when that state changes and not on every
 * move.
 */
#include "svg_picture.h"

#include <QEnterEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

SvgPicture::SvgPicture(QWidget* parent) : QWidget(parent), renderer_(new QSvgRenderer(this)) {
    setMouseTracking(true);
}

void SvgPicture::SetPicture(const QString& path, bool autoSize) {
    path_ = path;
    renderer_->load(path);
    if (autoSize) resize(PictureSize());
    update();
}

QSize SvgPicture::PictureSize() const {
    return renderer_->isValid() ? renderer_->defaultSize() : QSize();
}

void SvgPicture::SetStretch(bool stretch) {
    stretch_ = stretch;
    update();
}

void SvgPicture::paintEvent(QPaintEvent*) {
    if (!renderer_->isValid()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer_->render(&painter, stretch_ ? QRectF(rect()) : QRectF(QPointF(0, 0), PictureSize()));
}

void SvgPicture::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressed_ = true;
}

void SvgPicture::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) emit clicked();
}

void SvgPicture::mouseMoveEvent(QMouseEvent* event) { Hover(event->position()); }

void SvgPicture::enterEvent(QEnterEvent* event) { Hover(event->position()); }

void SvgPicture::leaveEvent(QEvent*) {
    if (!inside_) return;
    inside_ = false;
    emit hovered(false);
}

void SvgPicture::Hover(const QPointF& pos) {
    // While a button is held, moves from outside the widget still arrive here, so hovered(false)
    // can come before the leave event.
    const bool inside = pos.x() > 0 && pos.x() < width() && pos.y() > 0 && pos.y() < height();
    if (inside == inside_) return;
    inside_ = inside;
    emit hovered(inside);
}

QPixmap RenderSvg(const QString& path, QSize size) {
    QSvgRenderer renderer(path);
    if (size.isEmpty()) size = renderer.defaultSize();
    const qreal ratio = qApp->devicePixelRatio();
    // The pixmap holds device pixels but is painted in logical ones: 32 by 32 at a ratio of 2
    // gives 64 by 64, still drawn as 32 by 32.
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}
