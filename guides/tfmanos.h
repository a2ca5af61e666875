#pragma once

#include <QPixmap>
#include <QString>
#include <array>
#include <functional>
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

    void HideMarkers();
    void PaintMarker(QPainter& painter, Marker marker) const;
    const QPixmap& Picture(bool rightHand);

    std::function<bool()> fingerColours_;
    std::function<unsigned char()> nextCharacter_;
    std::array<MarkerState, kMarkerCount> markers_;
    QPixmap bothHands_, rightHand_;
    bool keypad_ = false;
};
