/*
 * Shows the hands with a labelled disc on each finger the next character needs. ShowFingers builds
 * a complete new set of marker states and gives it to ShowMarkers, which compares it with markers_
 * and schedules repaints for the differences. paintEvent then copies the dirty part of a stored
 * background and puts discs and labels over it, taking the discs from stored pictures where it
 * can. The background and the disc pictures belong to one view, window size and pixel ratio, so
 * they are dropped together when one of these changes.
 */
#include "tfmanos.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QShowEvent>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>

#include "cp1252.h"
#include "guide_layout.h"

namespace {

const Box& PanelOf(Marker marker) { return IsKeypadMarker(marker) ? kRightHandPanel : kHandsPanel; }

// Rendered at device resolution, so the drawing stays sharp: at ratio 2 the 389 x 177 hands fill
// 778 x 354 pixels, while the painter still works in logical ones.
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
    // The target is in logical pixels, the source in the picture's own: at ratio 1.5, x 10 and
    // width 20 become 15 and 30.
    for (const QRect& r : area) {
        painter.drawPixmap(
            QRectF(r.translated(offset)), picture,
            QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio));
    }
}

QFont LabelFont() {
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(13);
    return font;
}

}  // namespace

// labels_ takes its font from labelFont_ in its default initialiser, so labelFont_ must stay
// declared before it.
TfManos::TfManos(QWidget* mainWindow, const KeyboardLayout& layout,
                 std::function<bool()> fingerColours, std::function<unsigned char()> nextCharacter)
    : GuideFrame(mainWindow, layout, QSize(410, 208)),
      layout_(&layout),
      fingerColours_(std::move(fingerColours)),
      nextCharacter_(std::move(nextCharacter)),
      labelFont_(LabelFont()) {
    setObjectName(QStringLiteral("TfManos"));
    // Every repaint copies the background over the dirty area first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    labelCharWidth_ = QFontMetrics(labelFont_).maxWidth();
}

TfManos::MarkerStates TfManos::ResetMarkers(bool fingerColours) {
    MarkerStates markers;
    for (int i = 0; i < kMarkerCount; ++i) {
        markers[i].colour =
            fingerColours ? FingerColour(MarkerFinger(static_cast<Marker>(i))) : kNeutralColour;
    }
    return markers;
}

void TfManos::ResetFingerMarkers(bool fingerColours) {
    // With 0 here a later SetKeyboardLayout brings no marks back.
    shownChar_ = 0;
    ShowMarkers(ResetMarkers(fingerColours));
}

void TfManos::ShowFingers(unsigned char ch, bool fingerColours) {
    ShowNextToScreenReaders(ch);
    shownChar_ = ch;
    MarkerStates markers = ResetMarkers(fingerColours);
    for (const FingerMark& mark : layout_->FingerMarksForChar(ch)) {
        MarkerState& state = markers[MarkerIndex(mark.marker)];
        state.visible = true;
        state.text = cp1252::ToQString(mark.text);
    }
    ShowMarkers(std::move(markers));
}

// Only the markers a person sees change are repainted, and only where they were or are drawn.
void TfManos::ShowMarkers(MarkerStates markers) {
    for (int i = 0; i < kMarkerCount; ++i) {
        const Marker marker = static_cast<Marker>(i);
        const MarkerState& was = markers_[i];
        MarkerState& now = markers[i];
        // A hidden marker's text and colour do not count as a change.
        const bool same = was.visible == now.visible &&
                          (!now.visible || (was.text == now.text && was.colour == now.colour));
        if (same) {
            // The new states arrive without areas, and a later change needs this one to erase the
            // marker.
            now.area = was.area;
            continue;
        }
        // Worked out even for the view not in front: SetKeypadLayout switches views without
        // passing here, and paintEvent then relies on the area.
        if (now.visible) now.area = PaintedArea(marker, now.text);
        if (!OnShownView(marker)) continue;
        // The old area as well, or the end of a longer label would stay behind.
        if (was.visible) update(was.area);
        if (now.visible) update(now.area);
    }
    // Only after the loop, which still reads the old states; update() merely schedules the paint,
    // so it finds the new ones.
    markers_ = std::move(markers);
}

void TfManos::SetKeyboardLayout(const KeyboardLayout& layout) {
    layout_ = &layout;
    SetGuideLayout(layout);
    if (shownChar_) ShowFingers(shownChar_, fingerColours_());
}

void TfManos::SetKeypadLayout(bool keypad) {
    if (keypad != keypad_) {
        background_ = QPixmap();
        discs_.clear();
    }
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
    // The window system's own shows, such as a restore after being minimised, keep the markers as
    // they are.
    if (event->spontaneous()) return;
    // Marks left from an earlier showing go first, so none remain when nextCharacter_ gives 0.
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
    const qreal ratio = devicePixelRatioF();
    // The same size expression as in PaintBackground, so both round alike on a fractional scale
    // and a fresh picture matches.
    if (background_.isNull() || background_.devicePixelRatio() != ratio ||
        background_.size() != size() * ratio) {
        background_ = PaintBackground();
        discs_.clear();
    }
    return background_;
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
        if (markers_[i].visible && OnShownView(marker) && dirty.intersects(markers_[i].area))
            shown.push_back(marker);
    }
    // A disc's picture holds the background around it, which would cover a neighbour's label;
    // and on a fractional scale it would not fall on the pixels it was painted for.
    const qreal ratio = background.devicePixelRatio();
    bool fromPictures = ratio == std::round(ratio);
    // One overlapping pair makes all the shown markers be painted directly.
    for (size_t a = 0; a < shown.size() && fromPictures; ++a) {
        for (size_t b = a + 1; b < shown.size(); ++b) {
            if (markers_[MarkerIndex(shown[a])].area.intersects(
                    markers_[MarkerIndex(shown[b])].area))
                fromPictures = false;
        }
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(labelFont_);
    for (Marker marker : shown) {
        if (fromPictures) {
            const QRect place = DiscPlace(marker);
            // The dirty part is taken into the picture's coordinates and back: for Shape1, whose
            // place starts at (21, 69), a dirty corner at (25, 75) is read from (4, 6).
            CopyArea(painter, DiscOf(marker), (dirty & place).translated(-place.topLeft()),
                     place.topLeft());
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        } else {
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            PaintDisc(painter, marker);
        }
        PaintLabel(painter, marker);
        // Back to Source for the next disc's copy; labels need SourceOver to blend their edges.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
    }
}

// The disc and as much of the label as its text may cover; a pixel more, so that on a
// fractional scale no repaint edge cuts through them.
QRect TfManos::PaintedArea(Marker marker, const QString& text) const {
    // For Shape2 with two signs at 8 pixels each, the label is taken as 18 wide, the union as 24 x
    // 20 and the result as 26 x 22.
    QRect label = LabelRect(marker);
    if (!MarkerPlaceOf(marker).centredLabel)
        label.setWidth(std::min<int>(label.width(), text.size() * labelCharWidth_ + 2));
    return MarkerRect(marker).united(label).adjusted(-1, -1, 1, 1);
}

// Cut at the window, as there is no background beyond it to copy: Shape5N's disc starts at x -2,
// its place at 0.
QRect TfManos::DiscPlace(Marker marker) const {
    return MarkerRect(marker).adjusted(-1, -1, 1, 1) & rect();
}

// The reference holds only until discs_ next grows or is cleared, so use it at once.
const QPixmap& TfManos::DiscOf(Marker marker) {
    const Rgb colour = markers_[MarkerIndex(marker)].colour;
    for (const Disc& disc : discs_) {
        if (disc.marker == marker && disc.colour == colour) return disc.picture;
    }
    const QRect place = DiscPlace(marker);
    const QPixmap& background = Background();
    const qreal ratio = background.devicePixelRatio();
    QPixmap picture(place.size() * ratio);
    picture.setDevicePixelRatio(ratio);
    QPainter painter(&picture);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Before translate, which would otherwise add the offset a second time.
    CopyArea(painter, background, QRegion(place), -place.topLeft());
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.translate(-place.topLeft());
    painter.setRenderHint(QPainter::Antialiasing);
    PaintDisc(painter, marker);
    // The painter must let go of the pixmap before it is moved away.
    painter.end();
    discs_.push_back({marker, colour, std::move(picture)});
    return discs_.back().picture;
}

void TfManos::PaintDisc(QPainter& painter, Marker marker) const {
    painter.setPen(Qt::black);
    painter.setBrush(ToQColor(markers_[MarkerIndex(marker)].colour));
    // Half a pixel inwards on each side, the one-pixel outline stays inside the 20 x 20 box: 19
    // for the ellipse plus 1 for the pen.
    painter.drawEllipse(QRectF(MarkerRect(marker)).adjusted(0.5, 0.5, -0.5, -0.5));
}

void TfManos::PaintLabel(QPainter& painter, Marker marker) {
    painter.setPen(Qt::black);
    labels_.Draw(painter, LabelRect(marker), MarkerPlaceOf(marker).centredLabel,
                 markers_[MarkerIndex(marker)].text);
}
