#include "tfteclado.h"

#include <QFont>
#include <QPaintEvent>
#include <QPainter>
#include <QShowEvent>
#include <QTimer>

#include "cp1252.h"
#include "guide_layout.h"

namespace {

const QColor kKeyBorder(64, 64, 64);
constexpr unsigned char kDarkHalf = 255;

bool IsEnterPart(Key key) { return key == Key::Shapeintro1 || key == Key::Shapeintro2; }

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
    for (int i = 0; i < kKeyCount; ++i) {
        legends_[i] = cp1252::ToQString(KeyCaps()[i].legend);
        legends_[i].replace(QLatin1Char('\r'), QLatin1Char('\n'));
        areas_[i] = QRegion(KeyRect(static_cast<Key>(i)));
    }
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

QRect TFTeclado::KeyRect(Key key) const {
    const Box& panel = IsKeypadKey(key) ? kKeypadPanel : kKeyboardPanel;
    return ToQRect(KeyCapOf(key).box).translated(panel.x, panel.y);
}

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
    painter.setRenderHint(QPainter::Antialiasing);
    if (keypad_) {
        for (int i = KeyIndex(kFirstKeypadKey); i < kKeyCount; ++i) {
            PaintKey(painter, KeyCaps()[i], look);
        }
    } else {
        for (int i = 0; i < KeyIndex(kFirstKeypadKey); ++i) {
            if (!IsEnterPart(static_cast<Key>(i))) PaintKey(painter, KeyCaps()[i], look);
        }
        PaintEnterKey(painter, look);
    }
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

void TFTeclado::PaintKey(QPainter& painter, const KeyCap& cap, Look look) const {
    painter.setPen(kKeyBorder);
    painter.setBrush(ColourOf(look, cap.key));
    painter.drawRoundedRect(QRectF(KeyRect(cap.key)).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    PaintLegend(painter, cap);
}

// An inverted L: the tall part under the wide one, and the seam between them painted over.
void TFTeclado::PaintEnterKey(QPainter& painter, Look look) const {
    PaintKey(painter, KeyCapOf(Key::Shapeintro2), look);
    PaintKey(painter, KeyCapOf(Key::Shapeintro1), look);
    const QRect seam = ToQRect(kEnterSeam).translated(kKeyboardPanel.x, kKeyboardPanel.y);
    painter.fillRect(seam, ColourOf(look, Key::Shapeintro1));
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
