/*
 * Paints a thin strip with an author line and two engraved links, and opens the links when the
 * left button is released on them. Text width, link position and hit test all start from the same
 * font, so the clickable area follows what is painted. Presses and releases only flip the
 * inversion flags and ask for a repaint; paintEvent turns the flags into swapped colours.
 * Positions are worked out from the current width at each call, so a resize needs no bookkeeping.
 */
#include "bottom_strip.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "hand_cursor.h"
#include "settings.h"
#include "web_links.h"
#include "window_move.h"

namespace {

const QColor kGrey(128, 128, 128);

QFont StripFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    return font;
}

// where is the grey, upper copy; the white one lies 2 pixels left and 1 higher.
void DrawEngraved(QPainter& painter, const QRect& where, const QString& text,
                  bool inverted = false) {
    // The order matters where the copies overlap: the second one is drawn over the first, so the
    // copy at where stays whole. Inverting swaps only the pens, never the places.
    painter.setPen(inverted ? kGrey : Qt::white);
    painter.drawText(where.translated(-2, -1), Qt::AlignLeft | Qt::AlignVCenter, text);
    painter.setPen(inverted ? Qt::white : kGrey);
    painter.drawText(where, Qt::AlignLeft | Qt::AlignVCenter, text);
}

// Must measure in the font that paintEvent sets; with another one the link rectangles would no
// longer fit the drawn words.
int TextWidth(const char* text) {
    return QFontMetrics(StripFont()).horizontalAdvance(QString::fromUtf8(text));
}

}  // namespace

BottomStrip::BottomStrip(QWidget* parent) : QWidget(parent) {
    setFixedHeight(kHeight);
    // Without tracking, Qt sends move events only while a button is held, and the hand cursor
    // would not appear on hovering.
    setMouseTracking(true);
    DragWindowBy(this, [this](QPoint at) { return OnLink(at); });
    InstallPaintedAccessibility();
}

std::vector<PaintedItem> BottomStrip::AccessibleItems() const {
    // The rectangles are lambdas, so each query sees the strip's present width. The author line
    // has an empty action because there is nothing to press.
    return {{QAccessible::StaticText,
             [] { return QString::fromUtf8(AuthorLine); },
             [this] { return QRect(10, 1, width() / 3, kHeight - 1); },
             {}},
            {QAccessible::Link, [] { return QString::fromUtf8(ContactEmailAddress); },
             [this] { return MailRect(); }, &OpenMailTo},
            {QAccessible::Link, [] { return QString::fromUtf8(HomePageAddress); },
             [this] { return WebRect(); }, &OpenHomePage}};
}

QRect BottomStrip::WebRect() const {
    const int w = TextWidth(HomePageAddress);
    // Keeps 20 pixels free at the right: in a strip 700 wide, a text of 120 starts at 700 - 120 -
    // 20 = 560.
    return {width() - w - 20, 1, w, kHeight - 1};
}

QRect BottomStrip::MailRect() const {
    const int w = TextWidth(ContactEmailAddress);
    // Centred: in a strip 700 wide, a text of 160 starts at (700 - 160) / 2 = 270.
    return {(width() - w) / 2, 1, w, kHeight - 1};
}

bool BottomStrip::OnLink(QPoint at) const {
    return WebRect().contains(at) || MailRect().contains(at);
}

void BottomStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(239, 235, 222));
    painter.setFont(StripFont());
    DrawEngraved(painter, QRect(10, 1, width() / 3, kHeight - 1), QString::fromUtf8(AuthorLine));
    DrawEngraved(painter, MailRect(), QString::fromUtf8(ContactEmailAddress), mailInverted_);
    DrawEngraved(painter, WebRect(), QString::fromUtf8(HomePageAddress), webInverted_);
}

void BottomStrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    // The home page link is inverted while held; the e-mail link flips at every press.
    if (WebRect().contains(at)) {
        webPressed_ = true;
        webInverted_ = !webInverted_;
    } else if (MailRect().contains(at)) {
        mailInverted_ = !mailInverted_;
    }
    update();
}

void BottomStrip::mouseMoveEvent(QMouseEvent* event) {
    if (OnLink(event->position().toPoint()))
        setCursor(HandCursor());
    else
        unsetCursor();
}

void BottomStrip::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    // Undoes the inversion wherever the button comes up, so a press that slides off the link does
    // not leave it looking held.
    if (webPressed_) {
        webPressed_ = false;
        webInverted_ = !webInverted_;
        update();
    }
    if (WebRect().contains(at))
        OpenHomePage();
    else if (MailRect().contains(at))
        OpenMailTo();
}
