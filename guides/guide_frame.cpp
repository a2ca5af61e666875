/*
 * Gives the guide windows their shared behaviour: placing under the main window, dragging,
 * closing, forwarding keys and telling screen readers the next key. Keys are caught in event()
 * before normal handling and sent to the main window. A drag is left to the window system where it
 * accepts it, and otherwise followed by hand across the three mouse handlers. The main window and
 * partner are held as QPointers, which turn null when those are deleted, so they are tested before
 * use.
 */
#include "guide_frame.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QFont>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "cp1252.h"
#include "guide_layout.h"
#include "hand_cursor.h"
#include "key_summary.h"

namespace {

// Also the side of the square close box, which therefore fills the strip's full height.
constexpr int kStripHeight = 17;
const QColor kStripColour(0, 101, 156);

// The "x" of the title strip: bold while the pointer is over it.
class CloseBox : public QWidget {
  public:
    explicit CloseBox(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("PanelCerrar"));
        setFixedSize(kStripHeight, kStripHeight);
        setCursor(HandCursor());
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), kStripColour);
        QFont font(QStringLiteral("MS Sans Serif"));
        font.setPixelSize(13);
        font.setBold(hovered_);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("x"));
    }
    void enterEvent(QEnterEvent*) override { SetHovered(true); }
    void leaveEvent(QEvent*) override { SetHovered(false); }
    // Taken here, so that a click on the box does not start a drag.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // The box receives the release even when the pointer has left it, so dragging off before
        // letting go cancels the close.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            // Cleared by hand, as a window that closes under the pointer may get no leave event
            // and would show a bold "x" when opened again.
            SetHovered(false);
            window()->close();
        }
    }

  private:
    void SetHovered(bool hovered) {
        if (hovered_ == hovered) return;
        hovered_ = hovered;
        update();
    }
    bool hovered_ = false;
};

}  // namespace

GuideFrame::GuideFrame(QWidget* mainWindow, const KeyboardLayout& layout, QSize size)
    : QWidget(mainWindow, Qt::Tool | Qt::FramelessWindowHint),
      mainWindow_(mainWindow),
      layout_(&layout),
      closeBox_(new CloseBox(this)) {
    InstallPaintedAccessibility();
    setFixedSize(size);
    setFocusPolicy(Qt::StrongFocus);
    // Dead keys must reach the main window as plain key events, where they are composed.
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

QColor GuideFrame::ToQColor(Rgb rgb) { return QColor(rgb.r, rgb.g, rgb.b); }

QRect GuideFrame::ToQRect(const Box& box) { return QRect(box.x, box.y, box.width, box.height); }

void GuideFrame::PlaceUnderMainWindow(Side side) {
    if (!mainWindow_) return;
    const QRect screen = mainWindow_->screen()->availableGeometry();
    const QRect main = mainWindow_->frameGeometry();
    int top = main.y() + main.height() + 1;
    // Too little room below: the window is lifted to rest on the screen's bottom edge, even if it
    // then overlaps the main window.
    if (screen.y() + screen.height() < top + height())
        top = screen.y() + screen.height() - height();
    const int partnerWidth = partner_ ? partner_->width() : 0;
    // The two windows are centred as a pair. On a screen 1920 wide, with this window 600 and its
    // partner 400, free is 460: on the left this window starts at 459 and ends before 1059, and
    // the partner, by the same sum, starts at 460 + 600 + 1 = 1061.
    const int free = (screen.width() - width() - partnerWidth) / 2;
    int left;
    if (side == Side::LeftOfPartner) {
        left = free - 1;
        if (left < 0) left = 0;
    } else {
        left = free + partnerWidth + 1;
        if (screen.width() < left + width()) left = screen.width() - width();
    }
    // left was reckoned from the screen's own edge, so its origin is added here; top already
    // includes it.
    move(screen.x() + left, top);
}

void GuideFrame::KeepClearOfMainWindow() {
    if (!mainWindow_ || !isVisible()) return;
    const QRect main = mainWindow_->frameGeometry();
    if (!frameGeometry().intersects(main)) return;
    const QRect screen = mainWindow_->screen()->availableGeometry();
    // Only the height changes, so a sideways position chosen by dragging is kept. The screen's
    // bottom edge limits the move, so some overlap can remain.
    move(x(), std::min(main.y() + main.height() + 1, screen.y() + screen.height() - height()));
}

void GuideFrame::SetClientWidth(int width) { setFixedSize(width, height()); }

QRect GuideFrame::TitleStripRect() const { return QRect(0, 0, width(), kStripHeight); }

void GuideFrame::PaintTitleStrip(QPainter& painter) const {
    painter.fillRect(TitleStripRect(), kStripColour);
}

bool GuideFrame::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        // Handed over before QWidget can take Tab for a focus move.
        if (mainWindow_) QCoreApplication::sendEvent(mainWindow_, event);
        // Reported as handled even when the main window is gone, so keys never act on this window
        // itself.
        return true;
    }
    return QWidget::event(event);
}

void GuideFrame::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    // On success the window system carries out the whole move and dragging_ stays false, which
    // keeps mouseMoveEvent from moving the window as well.
    if (windowHandle() && windowHandle()->startSystemMove()) return;
    // No window manager, or one that does not move windows for us.
    dragging_ = true;
    // The grip point within the window: pointer at (500, 400) and window at (450, 380) give (50,
    // 20), so moving the pointer to (510, 400) puts the window at (460, 380).
    dragOffset_ = event->globalPosition().toPoint() - pos();
}

void GuideFrame::mouseMoveEvent(QMouseEvent* event) {
    // The button is tested again, so a release that never arrived does not leave the window stuck
    // to the pointer.
    if (dragging_ && (event->buttons() & Qt::LeftButton)) {
        move(event->globalPosition().toPoint() - dragOffset_);
    }
}

void GuideFrame::mouseReleaseEvent(QMouseEvent* event) {
    dragging_ = false;
    QWidget::mouseReleaseEvent(event);
}

void GuideFrame::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    emit closed();
}

void GuideFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Keeps the close box in the right-hand corner whenever the width changes, as after
    // SetClientWidth.
    closeBox_->move(width() - closeBox_->width(), 0);
}

void GuideFrame::ShowNextToScreenReaders(unsigned char ch) {
    // An unchanged character is not announced again, so repeated calls do not make a screen reader
    // repeat itself.
    if (ch == nextShown_) return;
    nextShown_ = ch;
    AnnounceTextChange(this, 0);
}

std::vector<PaintedItem> GuideFrame::AccessibleItems() const {
    return {{QAccessible::StaticText,
             [this] { return cp1252::ToQString(NextKeyText(*layout_, nextShown_)); },
             [this] { return rect(); },
             {}}};
}
