#include "tfteclado.h"

#include <QFont>
#include <QPainter>
#include <QShowEvent>
#include <QTimer>

#include "cp1252.h"
#include "guide_layout.h"

namespace {

const QColor kKeyBorder(64, 64, 64);
constexpr unsigned char kDarkHalf = 255;

}  // namespace

TFTeclado::TFTeclado(QWidget* mainWindow, std::function<bool()> fingerColours,
                     std::function<unsigned char()> nextCharacter)
    : GuideFrame(mainWindow, QSize(552, 208)),
      fingerColours_(std::move(fingerColours)),
      nextCharacter_(std::move(nextCharacter)),
      timer1_(new QTimer(this)) {
    setObjectName(QStringLiteral("TFTeclado"));
    keyColours_.fill(kIdleColour);
    for (int i = 0; i < kKeyCount; ++i) {
        legends_[i] = cp1252::ToQString(KeyCaps()[i].legend);
        legends_[i].replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(300);
    connect(timer1_, &QTimer::timeout, this, &TFTeclado::Timer1Timer);
    timer1_->start();
}

void TFTeclado::PaintKeyColours(bool fingerColours) {
    for (int i = 0; i < kKeyCount; ++i) {
        keyColours_[i] =
            fingerColours ? FingerColour(KeyFinger(static_cast<Key>(i))) : kNeutralColour;
    }
    update();
}

void TFTeclado::HighlightKey(unsigned char ch, bool fingerColours) {
    PaintKeyColours(fingerColours);
    if (ch == 0) {
        timer1_->stop();
    } else {
        if (ch != kDarkHalf) blinkKey_ = ch;
        if (!timer1_->isActive()) timer1_->start();
    }
    for (Key key : KeysForChar(ch)) keyColours_[KeyIndex(key)] = kHighlightColour;
}

void TFTeclado::Timer1Timer() {
    const bool colours = fingerColours_();
    if (!blinkPhase_) {
        HighlightKey(blinkKey_, colours);
        blinkPhase_ = true;
    } else {
        HighlightKey(kDarkHalf, colours);
        blinkPhase_ = false;
    }
}

void TFTeclado::SetKeypadLayout(bool keypad) {
    keypad_ = keypad;
    SetClientWidth(keypad ? kKeypadPanel.width : kKeyboardPanel.width);
    update();
}

QRect TFTeclado::KeyRect(Key key) const {
    const Box& panel = IsKeypadKey(key) ? kKeypadPanel : kKeyboardPanel;
    return ToQRect(KeyCapOf(key).box).translated(panel.x, panel.y);
}

void TFTeclado::showEvent(QShowEvent* event) {
    GuideFrame::showEvent(event);
    if (event->spontaneous()) return;
    keyColours_.fill(kIdleColour);
    update();
    PlaceUnderMainWindow(Side::LeftOfPartner);
    if (const unsigned char ch = nextCharacter_()) HighlightKey(ch, fingerColours_());
}

void TFTeclado::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), PanelColour());
    painter.setRenderHint(QPainter::Antialiasing);
    if (keypad_) {
        for (int i = KeyIndex(kFirstKeypadKey); i < kKeyCount; ++i) PaintKey(painter, KeyCaps()[i]);
    } else {
        for (int i = 0; i < KeyIndex(kFirstKeypadKey); ++i) {
            const Key key = static_cast<Key>(i);
            if (key != Key::Shapeintro1 && key != Key::Shapeintro2) PaintKey(painter, KeyCaps()[i]);
        }
        PaintEnterKey(painter);
    }
    PaintTitleStrip(painter);
}

void TFTeclado::PaintKey(QPainter& painter, const KeyCap& cap) const {
    painter.setPen(kKeyBorder);
    painter.setBrush(ToQColor(keyColours_[KeyIndex(cap.key)]));
    painter.drawRoundedRect(QRectF(KeyRect(cap.key)).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    PaintLegend(painter, cap);
}

// An inverted L: the tall part under the wide one, and the seam between them painted over.
void TFTeclado::PaintEnterKey(QPainter& painter) const {
    const KeyCap& wide = KeyCapOf(Key::Shapeintro1);
    PaintKey(painter, KeyCapOf(Key::Shapeintro2));
    PaintKey(painter, wide);
    const QRect seam = ToQRect(kEnterSeam).translated(kKeyboardPanel.x, kKeyboardPanel.y);
    painter.fillRect(seam, ToQColor(keyColours_[KeyIndex(Key::Shapeintro1)]));
}

void TFTeclado::PaintLegend(QPainter& painter, const KeyCap& cap) const {
    const QString& legend = legends_[KeyIndex(cap.key)];
    if (legend.isEmpty()) return;
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(cap.legendPx);
    font.setBold(cap.legendBold);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QRect box = KeyRect(cap.key);
    if (legend.contains(QLatin1Char('\n'))) {
        // Shifted sign above, plain sign below, the AltGr sign after it.
        painter.drawText(box.adjusted(4, 1, -2, -1), Qt::AlignLeft | Qt::AlignTop, legend);
    } else {
        painter.drawText(box.adjusted(1, 1, -1, -1), Qt::AlignCenter | Qt::TextWordWrap, legend);
    }
}
