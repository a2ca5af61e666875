#include "tfteclado.h"

#include <QPaintEvent>
#include <QPainter>
#include <QShowEvent>
#include <QTimer>

#include "guide_layout.h"

namespace {

constexpr unsigned char kDarkHalf = 255;

void CopyArea(QPainter& painter, const QPixmap& sheet, const QRegion& area) {
    const qreal ratio = sheet.devicePixelRatio();
    for (const QRect& r : area) {
        painter.drawPixmap(
            QRectF(r), sheet,
            QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio));
    }
}

}  // namespace

TFTeclado::TFTeclado(QWidget* mainWindow, std::function<bool()> fingerColours,
                     std::function<unsigned char()> nextCharacter)
    : GuideFrame(mainWindow, QSize(552, 208)),
      fingerColours_(std::move(fingerColours)),
      nextCharacter_(std::move(nextCharacter)),
      timer1_(new QTimer(this)) {
    setObjectName(QStringLiteral("TFTeclado"));
    // Every repaint copies whole sheets over the dirty area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    looks_.fill(Look::Idle);
    for (int i = 0; i < kKeyCount; ++i) areas_[i] = QRegion(KeyRect(static_cast<Key>(i)));
    const QRegion enter = QRegion(KeyRect(Key::Shapeintro1)) | KeyRect(Key::Shapeintro2);
    areas_[KeyIndex(Key::Shapeintro1)] = enter;
    areas_[KeyIndex(Key::Shapeintro2)] = enter;
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(300);
    connect(timer1_, &QTimer::timeout, this, &TFTeclado::Timer1Timer);
    timer1_->start();
}

void TFTeclado::PaintKeyColours(bool fingerColours) {
    Looks looks;
    looks.fill(fingerColours ? Look::Finger : Look::Neutral);
    ShowLooks(looks);
}

void TFTeclado::HighlightKey(unsigned char ch, bool fingerColours) {
    Looks looks;
    looks.fill(fingerColours ? Look::Finger : Look::Neutral);
    if (ch != kDarkHalf) ShowNextToScreenReaders(ch);
    if (ch == 0) {
        timer1_->stop();
    } else {
        if (ch != kDarkHalf) blinkKey_ = ch;
        if (!timer1_->isActive()) timer1_->start();
    }
    for (Key key : KeysForChar(ch)) looks[KeyIndex(key)] = Look::Lit;
    ShowLooks(looks);
}

// Only the keys whose look changes are repainted.
void TFTeclado::ShowLooks(const Looks& looks) {
    for (int i = 0; i < kKeyCount; ++i) {
        if (looks[i] != looks_[i] && OnShownBlock(static_cast<Key>(i))) update(areas_[i]);
    }
    looks_ = looks;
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

QRect TFTeclado::KeyRect(Key key) const { return KeyboardPainter::KeyRect(key); }

void TFTeclado::showEvent(QShowEvent* event) {
    GuideFrame::showEvent(event);
    if (event->spontaneous()) return;
    looks_.fill(Look::Idle);
    update();
    PlaceUnderMainWindow(Side::LeftOfPartner);
    if (const unsigned char ch = nextCharacter_()) HighlightKey(ch, fingerColours_());
}

TFTeclado::Look TFTeclado::CommonLook() const {
    std::array<int, kLookCount> counts{};
    for (int i = 0; i < kKeyCount; ++i) {
        if (OnShownBlock(static_cast<Key>(i))) ++counts[static_cast<int>(looks_[i])];
    }
    int most = 0;
    for (int look = 1; look < kLookCount; ++look) {
        if (counts[look] > counts[most]) most = look;
    }
    return static_cast<Look>(most);
}

const QPixmap& TFTeclado::Sheet(Look look) {
    QPixmap& sheet = sheets_[keypad_][static_cast<int>(look)];
    const qreal ratio = devicePixelRatioF();
    if (sheet.isNull() || sheet.devicePixelRatio() != ratio || sheet.size() != size() * ratio) {
        sheet = PaintSheet(look);
    }
    return sheet;
}

void TFTeclado::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QRegion& dirty = event->region();
    const Look common = CommonLook();
    CopyArea(painter, Sheet(common), dirty);
    for (int i = 0; i < kKeyCount; ++i) {
        const Key key = static_cast<Key>(i);
        if (looks_[i] == common || !OnShownBlock(key)) continue;
        // The Enter key is copied whole from its first part's sheet.
        if (key == Key::Shapeintro2 && looks_[KeyIndex(Key::Shapeintro1)] != common) continue;
        const QRegion area = dirty & areas_[i];
        if (!area.isEmpty()) CopyArea(painter, Sheet(looks_[i]), area);
    }
}

QPixmap TFTeclado::PaintSheet(Look look) const {
    const qreal ratio = devicePixelRatioF();
    QPixmap sheet(size() * ratio);
    sheet.setDevicePixelRatio(ratio);
    QPainter painter(&sheet);
    painter.fillRect(rect(), PanelColour());
    keys_.PaintBlock(painter, keypad_, [look](Key key) { return ColourOf(look, key); });
    PaintTitleStrip(painter);
    return sheet;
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
