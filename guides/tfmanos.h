#pragma once

#include <QFont>
#include <QPixmap>
#include <QString>
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "guide_frame.h"
#include "keyboard_layout.h"
#include "label_texts.h"
#include "lesson_ports.h"

// Two hands seen from above (or the right hand alone, for the numeric keypad) with a coloured
// disc over each finger the next character needs.
class TfManos : public GuideFrame, public HandsGuide {
    Q_OBJECT

  public:
    // fingerColours reads the main window's finger-colour option; nextCharacter gives the
    // character to type next, 0 when no lesson is active.
    TfManos(QWidget* mainWindow, const KeyboardLayout& layout,
            std::function<bool()> fingerColours, std::function<unsigned char()> nextCharacter);

    void ShowFingers(unsigned char ch, bool fingerColours) override;
    // The fingers of another layout, at once, for the character shown; layout outlives this.
    void SetKeyboardLayout(const KeyboardLayout& layout);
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
        // What the disc and label cover while visible.
        QRect area;
    };
    using MarkerStates = std::array<MarkerState, kMarkerCount>;

    static MarkerStates ResetMarkers(bool fingerColours);
    void ShowMarkers(MarkerStates markers);
    bool OnShownView(Marker marker) const { return IsKeypadMarker(marker) == keypad_; }
    QRect LabelRect(Marker marker) const;
    QRect PaintedArea(Marker marker, const QString& text) const;
    const QPixmap& Background();
    QPixmap PaintBackground() const;
    void PaintDisc(QPainter& painter, Marker marker) const;
    void PaintLabel(QPainter& painter, Marker marker);
    // The background under a marker's place with its disc, in the colour it has now, over it.
    struct Disc {
        Marker marker;
        Rgb colour;
        QPixmap picture;
    };
    QRect DiscPlace(Marker marker) const;
    const QPixmap& DiscOf(Marker marker);

    const KeyboardLayout* layout_;
    unsigned char shownChar_ = 0;
    std::function<bool()> fingerColours_;
    std::function<unsigned char()> nextCharacter_;
    MarkerStates markers_;
    QFont labelFont_;
    LabelTexts labels_{labelFont_};
    // Its widest sign: a label's width without laying it out.
    int labelCharWidth_ = 0;
    // The window without markers, of the view shown; a repaint copies from it and paints the
    // markers over.
    QPixmap background_;
    // Two colours at most for each marker of the view, so the list stays short.
    std::vector<Disc> discs_;
    bool keypad_ = false;
};
