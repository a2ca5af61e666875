#include "tfmanos.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QShowEvent>
#include <QSvgRenderer>
#include <cmath>

#include "cp1252.h"
#include "guide_layout.h"

namespace {

const Box& PanelOf(Marker marker) { return IsKeypadMarker(marker) ? kRightHandPanel : kHandsPanel; }

QPixmap HandsPicture(bool rightHand, qreal ratio) {
    const Box& box = rightHand ? kRightHandPicture : kHandsPicture;
    QSvgRenderer renderer(rightHand ? QStringLiteral(":/pictures/mano_derecha.svg")
                                    : QStringLiteral(":/pictures/manos.svg"));
    QPixmap picture(QSize(box.width, box.height) * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    renderer.render(&painter, QRectF(0, 0, box.width, box.height));
    return picture;
}

// Copies the area of the picture to the same place, moved by offset.
void CopyArea(QPainter& painter, const QPixmap& picture, const QRegion& area,
              QPoint offset = QPoint()) {
    const qreal ratio = picture.devicePixelRatio();
    for (const QRect& r : area) {
        painter.drawPixmap(
            QRectF(r.translated(offset)), picture,
            QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio));
    }
}

}  // namespace

TfManos::TfManos(QWidget* mainWindow, std::function<bool()> fingerColours,
                 std::function<unsigned char()> nextCharacter)
    : GuideFrame(mainWindow, QSize(410, 208)),
      fingerColours_(std::move(fingerColours)),
      nextCharacter_(std::move(nextCharacter)),
      labelFont_(QStringLiteral("Courier New")) {
    setObjectName(QStringLiteral("TfManos"));
    // Every repaint copies the background over the dirty area first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    labelFont_.setPixelSize(13);
    for (int i = 0; i < kMarkerCount; ++i) {
        const Marker marker = static_cast<Marker>(i);
        // A pixel more, so that on a fractional scale no repaint edge cuts through a disc.
        areas_[i] = MarkerRect(marker).united(LabelRect(marker)).adjusted(-1, -1, 1, 1);
    }
}

TfManos::MarkerStates TfManos::ResetMarkers(bool fingerColours) {
    MarkerStates markers;
    for (int i = 0; i < kMarkerCount; ++i) {
        markers[i].colour =
            fingerColours ? FingerColour(MarkerFinger(static_cast<Marker>(i))) : kNeutralColour;
    }
    return markers;
}

void TfManos::ResetFingerMarkers(bool fingerColours) { ShowMarkers(ResetMarkers(fingerColours)); }

void TfManos::ShowFingers(unsigned char ch, bool fingerColours) {
    ShowNextToScreenReaders(ch);
    MarkerStates markers = ResetMarkers(fingerColours);
    for (const FingerMark& mark : FingerMarksForChar(ch)) {
        MarkerState& state = markers[MarkerIndex(mark.marker)];
        state.visible = true;
        state.text = cp1252::ToQString(mark.text);
    }
    ShowMarkers(std::move(markers));
}

// Only the markers a person sees change are repainted.
void TfManos::ShowMarkers(MarkerStates markers) {
    for (int i = 0; i < kMarkerCount; ++i) {
        const MarkerState& was = markers_[i];
        const MarkerState& now = markers[i];
        const bool changed = was.visible != now.visible ||
                             (now.visible && (was.text != now.text || was.colour != now.colour));
        if (changed && OnShownView(static_cast<Marker>(i))) update(areas_[i]);
    }
    markers_ = std::move(markers);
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
        if (markers_[i].visible && OnShownView(marker))
            marks.emplace_back(marker, markers_[i].text);
    }
    return marks;
}

QRect TfManos::MarkerRect(Marker marker) const {
    const Box& panel = PanelOf(marker);
    return ToQRect(MarkerPlaceOf(marker).circle).translated(panel.x, panel.y);
}

// A label is clipped to this box when it does not fit.
QRect TfManos::LabelRect(Marker marker) const {
    const MarkerPlace& place = MarkerPlaceOf(marker);
    const Box& panel = PanelOf(marker);
    return QRect(panel.x + place.labelX, panel.y + place.labelY,
                 place.centredLabel ? kMarkerLabelWidth : 100, kMarkerLabelHeight);
}

void TfManos::showEvent(QShowEvent* event) {
    GuideFrame::showEvent(event);
    if (event->spontaneous()) return;
    MarkerStates hidden = markers_;
    for (MarkerState& state : hidden) {
        state.visible = false;
        state.text.clear();
    }
    ShowMarkers(std::move(hidden));
    update();
    PlaceUnderMainWindow(Side::RightOfPartner);
    if (const unsigned char ch = nextCharacter_()) ShowFingers(ch, fingerColours_());
}

const QPixmap& TfManos::Background() {
    QPixmap& background = backgrounds_[keypad_];
    const qreal ratio = devicePixelRatioF();
    if (background.isNull() || background.devicePixelRatio() != ratio ||
        background.size() != size() * ratio) {
        background = PaintBackground();
        sprites_.clear();
    }
    return background;
}

QPixmap TfManos::PaintBackground() const {
    const qreal ratio = devicePixelRatioF();
    QPixmap background(size() * ratio);
    background.setDevicePixelRatio(ratio);
    QPainter painter(&background);
    painter.fillRect(rect(), Qt::white);
    const Box& panel = keypad_ ? kRightHandPanel : kHandsPanel;
    const Box& picture = keypad_ ? kRightHandPicture : kHandsPicture;
    painter.fillRect(ToQRect(panel), PanelColour());
    painter.drawPixmap(panel.x + picture.x, panel.y + picture.y, HandsPicture(keypad_, ratio));
    // Like the keyboard's: on a fractional scale its lower edge is blended.
    painter.setRenderHint(QPainter::Antialiasing);
    PaintTitleStrip(painter);
    return background;
}

void TfManos::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRegion& dirty = event->region();
    const QPixmap& background = Background();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    CopyArea(painter, background, dirty);
    std::vector<Marker> shown;
    for (int i = 0; i < kMarkerCount; ++i) {
        const Marker marker = static_cast<Marker>(i);
        if (markers_[i].visible && OnShownView(marker) && dirty.intersects(areas_[i])) {
            shown.push_back(marker);
        }
    }
    // On a fractional scale a sprite would not fall on the pixels the marker was painted for.
    const qreal ratio = background.devicePixelRatio();
    if (ratio == std::round(ratio)) {
        // Not while the sprites of this repaint are being gathered.
        if (sprites_.size() >= 512) sprites_.clear();
        std::vector<const Sprite*> sprites;
        for (Marker marker : shown) sprites.push_back(&SpriteOf(marker));
        // A sprite holds one marker over the background, so markers that touch are painted
        // afresh.
        bool touching = false;
        for (size_t a = 0; a < sprites.size(); ++a) {
            for (size_t b = a + 1; b < sprites.size(); ++b) {
                if (sprites[a]->place.intersects(sprites[b]->place)) touching = true;
            }
        }
        if (!touching) {
            for (const Sprite* sprite : sprites) {
                const QPoint origin = sprite->place.topLeft();
                CopyArea(painter, sprite->picture, (dirty & sprite->place).translated(-origin),
                         origin);
            }
            return;
        }
    }
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(labelFont_);
    for (Marker marker : shown) PaintMarker(painter, marker);
}

// The disc and as much of the label as its text covers, inside the window.
QRect TfManos::SpriteRect(Marker marker) const {
    const QRect label = LabelRect(marker);
    const int align = MarkerPlaceOf(marker).centredLabel ? Qt::AlignHCenter : Qt::AlignLeft;
    const QRect text =
        QFontMetrics(labelFont_)
            .boundingRect(label, align | Qt::AlignTop, markers_[MarkerIndex(marker)].text)
            .adjusted(-2, -2, 2, 2) &
        label;
    return MarkerRect(marker).united(text) & rect();
}

const TfManos::Sprite& TfManos::SpriteOf(Marker marker) {
    const MarkerState& state = markers_[MarkerIndex(marker)];
    const uint32_t colour = (state.colour.r << 16) | (state.colour.g << 8) | state.colour.b;
    auto key = std::make_tuple(MarkerIndex(marker), colour, state.text);
    auto found = sprites_.find(key);
    if (found != sprites_.end()) return found->second;
    const QRect place = SpriteRect(marker);
    const QPixmap& background = Background();
    const qreal ratio = background.devicePixelRatio();
    QPixmap picture(place.size() * ratio);
    picture.setDevicePixelRatio(ratio);
    QPainter painter(&picture);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    CopyArea(painter, background, QRegion(place), -place.topLeft());
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.translate(-place.topLeft());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(labelFont_);
    PaintMarker(painter, marker);
    painter.end();
    return sprites_.emplace(std::move(key), Sprite{place, std::move(picture)}).first->second;
}

void TfManos::PaintMarker(QPainter& painter, Marker marker) const {
    const MarkerState& state = markers_[MarkerIndex(marker)];
    painter.setPen(Qt::black);
    painter.setBrush(ToQColor(state.colour));
    painter.drawEllipse(QRectF(MarkerRect(marker)).adjusted(0.5, 0.5, -0.5, -0.5));
    const int align = MarkerPlaceOf(marker).centredLabel ? Qt::AlignHCenter : Qt::AlignLeft;
    painter.drawText(LabelRect(marker), align | Qt::AlignTop, state.text);
}
