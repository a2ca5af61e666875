#pragma once

#include <QFont>
#include <QPixmap>
#include <QString>
#include <array>
#include <functional>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "guide_frame.h"
#include "key_finger_model.h"
#include "lesson_ports.h"

// Two hands seen from above (or the right hand alone, for the numeric keypad) with a coloured
// disc over each finger the next character needs.
class TfManos : public GuideFrame, public HandsGuide {
    Q_OBJECT

  public:
    // fingerColours reads the main window's finger-colour option; nextCharacter gives the
    // character to type next, 0 when no lesson is active.
    TfManos(QWidget* mainWindow, std::function<bool()> fingerColours,
            std::function<unsigned char()> nextCharacter);

    void ShowFingers(unsigned char ch, bool fingerColours) override;
    void SetKeypadLayout(bool keypad) override;
    void ResetFingerMarkers(bool fingerColours);

    bool KeypadShown() const { return keypad_; }
    // The markers a person sees: shown, and on the view in front, in marker order.
    std::vector<std::pair<Marker, QString>> VisibleMarks() const;
    // The place of a marker's disc inside this window.
    QRect MarkerRect(Marker marker) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    struct MarkerState {
        bool visible = false;
        QString text;
        Rgb colour = kNeutralColour;
    };
    using MarkerStates = std::array<MarkerState, kMarkerCount>;

    static MarkerStates ResetMarkers(bool fingerColours);
    void ShowMarkers(MarkerStates markers);
    bool OnShownView(Marker marker) const { return IsKeypadMarker(marker) == keypad_; }
    QRect LabelRect(Marker marker) const;
    const QPixmap& Background();
    QPixmap PaintBackground() const;
    void PaintMarker(QPainter& painter, Marker marker) const;
    struct Sprite {
        QRect place;
        QPixmap picture;
    };
    QRect SpriteRect(Marker marker) const;
    const Sprite& SpriteOf(Marker marker);

    std::function<bool()> fingerColours_;
    std::function<unsigned char()> nextCharacter_;
    MarkerStates markers_;
    // What a marker's disc and label may cover.
    std::array<QRect, kMarkerCount> areas_;
    QFont labelFont_;
    // The window without markers, by view; a repaint copies from it and paints the markers over.
    std::array<QPixmap, 2> backgrounds_;
    // A marker painted over the background, by marker, colour and label.
    std::map<std::tuple<int, uint32_t, QString>, Sprite> sprites_;
    bool keypad_ = false;
};
