#include "tfmanos.h"

#include <QFont>
#include <QPainter>
#include <QShowEvent>
#include <QSvgRenderer>

#include "cp1252.h"
#include "guide_layout.h"

namespace {

const Box& PanelOf(Marker marker) { return IsKeypadMarker(marker) ? kRightHandPanel : kHandsPanel; }

}  // namespace

TfManos::TfManos(QWidget* mainWindow, std::function<bool()> fingerColours,
                 std::function<unsigned char()> nextCharacter)
    : GuideFrame(mainWindow, QSize(410, 208)),
      fingerColours_(std::move(fingerColours)),
      nextCharacter_(std::move(nextCharacter)) {
    setObjectName(QStringLiteral("TfManos"));
}

void TfManos::ResetFingerMarkers(bool fingerColours) {
    for (int i = 0; i < kMarkerCount; ++i) {
        MarkerState& state = markers_[i];
        state.visible = false;
        state.text.clear();
        state.colour =
            fingerColours ? FingerColour(MarkerFinger(static_cast<Marker>(i))) : kNeutralColour;
    }
    update();
}

void TfManos::ShowFingers(unsigned char ch, bool fingerColours) {
    ResetFingerMarkers(fingerColours);
    for (const FingerMark& mark : FingerMarksForChar(ch)) {
        MarkerState& state = markers_[MarkerIndex(mark.marker)];
        state.visible = true;
        state.text = cp1252::ToQString(mark.text);
    }
}

void TfManos::SetKeypadLayout(bool keypad) {
    keypad_ = keypad;
    SetClientWidth(keypad ? kRightHandPanel.width : kHandsPanel.width);
    update();
}

std::vector<std::pair<Marker, QString>> TfManos::VisibleMarks() const {
    std::vector<std::pair<Marker, QString>> marks;
    for (int i = 0; i < kMarkerCount; ++i) {
        const Marker marker = static_cast<Marker>(i);
        if (markers_[i].visible && IsKeypadMarker(marker) == keypad_) {
            marks.emplace_back(marker, markers_[i].text);
        }
    }
    return marks;
}

QRect TfManos::MarkerRect(Marker marker) const {
    const Box& panel = PanelOf(marker);
    return ToQRect(MarkerPlaceOf(marker).circle).translated(panel.x, panel.y);
}

void TfManos::HideMarkers() {
    for (MarkerState& state : markers_) {
        state.visible = false;
        state.text.clear();
    }
    update();
}

void TfManos::showEvent(QShowEvent* event) {
    GuideFrame::showEvent(event);
    if (event->spontaneous()) return;
    HideMarkers();
    PlaceUnderMainWindow(Side::RightOfPartner);
    if (const unsigned char ch = nextCharacter_()) ShowFingers(ch, fingerColours_());
}

const QPixmap& TfManos::Picture(bool rightHand) {
    QPixmap& picture = rightHand ? rightHand_ : bothHands_;
    const qreal ratio = devicePixelRatioF();
    if (picture.isNull() || picture.devicePixelRatio() != ratio) {
        const Box& box = rightHand ? kRightHandPicture : kHandsPicture;
        QSvgRenderer renderer(rightHand ? QStringLiteral(":/pictures/mano_derecha.svg")
                                        : QStringLiteral(":/pictures/manos.svg"));
        picture = QPixmap(QSize(box.width, box.height) * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        renderer.render(&painter, QRectF(0, 0, box.width, box.height));
    }
    return picture;
}

void TfManos::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const Box& panel = keypad_ ? kRightHandPanel : kHandsPanel;
    const Box& picture = keypad_ ? kRightHandPicture : kHandsPicture;
    painter.fillRect(ToQRect(panel), PanelColour());
    painter.drawPixmap(panel.x + picture.x, panel.y + picture.y, Picture(keypad_));
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < kMarkerCount; ++i) {
        const Marker marker = static_cast<Marker>(i);
        if (markers_[i].visible && IsKeypadMarker(marker) == keypad_) PaintMarker(painter, marker);
    }
    PaintTitleStrip(painter);
}

void TfManos::PaintMarker(QPainter& painter, Marker marker) const {
    const MarkerState& state = markers_[MarkerIndex(marker)];
    painter.setPen(Qt::black);
    painter.setBrush(ToQColor(state.colour));
    painter.drawEllipse(QRectF(MarkerRect(marker)).adjusted(0.5, 0.5, -0.5, -0.5));

    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(13);
    painter.setFont(font);
    const MarkerPlace& place = MarkerPlaceOf(marker);
    const Box& panel = PanelOf(marker);
    if (place.centredLabel) {
        const QRect label(panel.x + place.labelX, panel.y + place.labelY, kMarkerLabelWidth,
                          kMarkerLabelHeight);
        painter.drawText(label, Qt::AlignHCenter | Qt::AlignTop, state.text);
    } else {
        const QRect label(panel.x + place.labelX, panel.y + place.labelY, 100, kMarkerLabelHeight);
        painter.drawText(label, Qt::AlignLeft | Qt::AlignTop, state.text);
    }
}
