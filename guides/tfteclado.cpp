/*
 * Draws the keyboard guide and makes the keys of the next character blink. HighlightKey and the
 * timer both build a full table of looks, one per key, and hand it to ShowLooks, which stores it
 * and marks the changed keys for repainting; paintEvent turns the stored looks into colours. The
 * timer alternates between lit keys and base colours for the character last remembered in
 * blinkKey_.
 */
#include "tfteclado.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QShowEvent>
#include <QTimer>

#include "cp1252.h"
#include "guide_layout.h"
#include "layout_choice.h"

TFTeclado::TFTeclado(QWidget* mainWindow, const KeyboardLayout& layout,
                     std::function<bool()> fingerColours,
                     std::function<unsigned char()> nextCharacter)
    : GuideFrame(mainWindow, layout, QSize(552, 208)),
      layout_(&layout),
      fingerColours_(std::move(fingerColours)),
      nextCharacter_(std::move(nextCharacter)),
      timer1_(new QTimer(this)),
      keys_(layout, PanelColour()) {
    setObjectName(QStringLiteral("TFTeclado"));
    // Every repaint fills the whole dirty area first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    looks_.fill(Look::Idle);
    // Worked out once, since ShowLooks needs these areas at every blink.
    for (int i = 0; i < kKeyCount; ++i) areas_[i] = QRegion(KeyRect(static_cast<Key>(i)));
    areas_[KeyIndex(Key::RTRN)] |= KeyboardPainter::EnterLowerRect();
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(300);
    connect(timer1_, &QTimer::timeout, this, &TFTeclado::Timer1Timer);
    // If no character has been set by the first tick, that tick calls HighlightKey(0), which stops
    // the timer again.
    timer1_->start();
    captionFont_.setFamily(QStringLiteral("Arial"));
    captionFont_.setPixelSize(11);
    captionFont_.setBold(true);
    ShowLayoutCaption();
}

void TFTeclado::ShowLayoutCaption() {
    layoutCaption_ =
        QStringLiteral("Teclado: ") + cp1252::ToQString(LayoutDisplayName(layout_->Name()));
    setWindowTitle(layoutCaption_);
    update(TitleStripRect());
}

void TFTeclado::PaintKeyColours(bool fingerColours) {
    Looks looks;
    looks.fill(fingerColours ? Look::Finger : Look::Neutral);
    ShowLooks(looks);
}

// Starts from base colours for all keys, then lights those that type ch, so the keys of the
// previous character go dark in the same step.
void TFTeclado::HighlightKey(unsigned char ch, bool fingerColours) {
    Looks looks;
    looks.fill(fingerColours ? Look::Finger : Look::Neutral);
    ShowNextToScreenReaders(ch);
    if (ch == 0) {
        timer1_->stop();
    } else {
        // Remembered for the timer. A call with 0 leaves the old value here, so a stopped timer,
        // not blinkKey_, tells that nothing blinks.
        blinkKey_ = ch;
        // A running timer is not restarted: a new start would put off the next tick, and quick
        // typing could hold the blink back.
        if (!timer1_->isActive()) timer1_->start();
    }
    for (Key key : layout_->KeysForChar(ch)) looks[KeyIndex(key)] = Look::Lit;
    ShowLooks(looks);
}

void TFTeclado::ShowDarkHalf(bool fingerColours) {
    Looks looks;
    looks.fill(fingerColours ? Look::Finger : Look::Neutral);
    if (!timer1_->isActive()) timer1_->start();
    ShowLooks(looks);
}

void TFTeclado::SetKeyboardLayout(const KeyboardLayout& layout) {
    layout_ = &layout;
    keys_.SetLayout(layout);
    SetGuideLayout(layout);
    ShowLayoutCaption();
    update();
    // The character may sit on other keys in the new layout, so it is lit again at once instead of
    // at a later tick. The timer test leaves out a character whose blink was stopped.
    if (blinkKey_ && timer1_->isActive()) HighlightKey(blinkKey_, fingerColours_());
}

// Only the keys whose look changes are repainted.
void TFTeclado::ShowLooks(const Looks& looks) {
    for (int i = 0; i < kKeyCount; ++i) {
        if (looks[i] != looks_[i] && OnShownBlock(static_cast<Key>(i))) update(areas_[i]);
    }
    // Looks are stored for the hidden block too, so the full update in SetKeypadLayout finds them
    // current.
    looks_ = looks;
}

// Each tick shows one half of the blink: at 300 ms a tick, a full cycle of lit and dark takes 600
// ms. The colour option is read each time, so a change shows by the next tick.
void TFTeclado::Timer1Timer() {
    const bool colours = fingerColours_();
    if (!blinkPhase_) {
        HighlightKey(blinkKey_, colours);
        blinkPhase_ = true;
    } else {
        ShowDarkHalf(colours);
        blinkPhase_ = false;
    }
}

void TFTeclado::SetKeypadLayout(bool keypad) {
    keypad_ = keypad;
    SetClientWidth(keypad ? kKeypadPanel.width : kKeyboardPanel.width);
    update();
}

QRect TFTeclado::KeyRect(Key key) const { return KeyboardPainter::KeyRect(key); }

void TFTeclado::showEvent(QShowEvent* event) {
    GuideFrame::showEvent(event);
    // Spontaneous events come from the window system, for instance when a minimised window
    // returns; looks and position are then kept.
    if (event->spontaneous()) return;
    looks_.fill(Look::Idle);
    update();
    PlaceUnderMainWindow(Side::LeftOfPartner);
    // With no next character the keys stay in the idle colour set above.
    if (const unsigned char ch = nextCharacter_()) HighlightKey(ch, fingerColours_());
}

// Only the panel, keys and strip the dirty area reaches are painted.
void TFTeclado::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRegion& dirty = event->region();
    for (const QRect& r : dirty) painter.fillRect(r, PanelColour());
    keys_.PaintKeysIn(painter, keypad_, dirty,
                      [this](Key key) { return ColourOf(looks_[KeyIndex(key)], key); });
    if (dirty.intersects(TitleStripRect())) {
        PaintTitleStrip(painter);
        painter.setFont(captionFont_);
        painter.setPen(Qt::white);
        // Clear of the close box, which the narrow keypad window brings close.
        const QRect room = TitleStripRect().adjusted(6, 0, -TitleStripRect().height() - 4, 0);
        painter.drawText(
            room, Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetrics(captionFont_).elidedText(layoutCaption_, Qt::ElideRight, room.width()));
    }
}

QColor TFTeclado::ColourOf(Look look, Key key) {
    switch (look) {
        case Look::Idle:
            return ToQColor(kIdleColour);
        case Look::Finger:
            return ToQColor(FingerColour(KeyFinger(key)));
        case Look::Neutral:
            return ToQColor(kNeutralColour);
        case Look::Lit:
            return ToQColor(kHighlightColour);
    }
    return ToQColor(kIdleColour);
}
