/*
 * Draws a text in white and sorts mouse input into hovering, clicking and dragging according to
 * the behaviour flags. A left press only records where it happened; later moves may turn it into a
 * window drag through move_, and the release emits clicked() only if no drag began.
 */
#include "title_label.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "hand_cursor.h"

TitleLabel::TitleLabel(const QString& text, const QFont& font, int behaviour, QWidget* parent)
    : QWidget(parent), text_(text), font_(font), behaviour_(behaviour) {
    setFocusPolicy(Qt::NoFocus);
    if (behaviour_ & Clickable) setCursor(HandCursor());
    // Without tracking, move events come only while a button is held, and hovering would go
    // unnoticed.
    if (behaviour_ & HoverBold) setMouseTracking(true);
    FitText();
}

void TitleLabel::SetBold(bool bold) {
    if (bold_ == bold) return;
    bold_ = bold;
    update();
}

// Measures the plain font even while the bold one is shown, so the result does not change on
// hover.
int TitleLabel::TextWidth() const { return QFontMetrics(font_).horizontalAdvance(text_); }

void TitleLabel::FitText() {
    const QFontMetrics plain(font_);
    if (!(behaviour_ & HoverBold)) {
        resize(plain.horizontalAdvance(text_) + 1, plain.height());
        return;
    }
    // Wide enough for the bold text, so that hovering never cuts it.
    QFont bold = font_;
    bold.setBold(true);
    const QFontMetrics wide(bold);
    resize(std::max(plain.horizontalAdvance(text_), wide.horizontalAdvance(text_)) + 1,
           std::max(plain.height(), wide.height()));
}

QFont TitleLabel::ShownFont() const {
    QFont font = font_;
    if (bold_) font.setBold(true);
    return font;
}

void TitleLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(ShownFont());
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop, text_);
}

void TitleLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    pressed_ = true;
    moving_ = false;
    pressAt_ = event->globalPosition().toPoint();
}

void TitleLabel::mouseMoveEvent(QMouseEvent* event) {
    if (behaviour_ & HoverBold) {
        const QPointF at = event->position();
        SetBold(at.x() > 0 && at.x() < width() && at.y() > 0 && at.y() < height());
    }
    if (!pressed_ || !(behaviour_ & Draggable) || !(event->buttons() & Qt::LeftButton)) return;
    const QPoint at = event->globalPosition().toPoint();
    if (moving_) {
        move_.Follow(at);
    } else if ((at - pressAt_).manhattanLength() >= QApplication::startDragDistance()) {
        moving_ = true;
        // Starts from the press point, not the current one, so the window also makes up the
        // distance travelled before the drag was recognised. With a threshold of 10, a pointer 6
        // right and 4 down of the press has just reached it.
        move_.Start(this, pressAt_);
        move_.Follow(at);
    }
}

void TitleLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) return;
    pressed_ = false;
    move_.Stop();
    // moving_ stays set until the next press and does not depend on who moves the window, so a
    // drag handled by the platform is not taken for a click either.
    if (moving_) return;
    if ((behaviour_ & Clickable) && rect().contains(event->position().toPoint())) emit clicked();
}

void TitleLabel::leaveEvent(QEvent*) {
    if (behaviour_ & HoverBold) SetBold(false);
}
