#pragma once

#include <QFont>
#include <QRegion>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

#include "guide_frame.h"
#include "keyboard_layout.h"
#include "keyboard_painter.h"
#include "lesson_ports.h"

class QTimer;

// The on-screen keyboard of the active layout: the keys of the next character blink in aqua over
// the finger colours (or the neutral colour), on the main block or on the numeric keypad.
class TFTeclado : public GuideFrame, public KeyboardGuide {
    Q_OBJECT

  public:
    // fingerColours reads the main window's finger-colour option afresh at every blink;
    // nextCharacter gives the character to type next, 0 when no lesson is active.
    TFTeclado(QWidget* mainWindow, const KeyboardLayout& layout,
              std::function<bool()> fingerColours, std::function<unsigned char()> nextCharacter);

    // 0 lights nothing and stops the blink.
    void HighlightKey(unsigned char ch, bool fingerColours) override;
    // Legends and lit keys of another layout, at once; layout outlives this window.
    void SetKeyboardLayout(const KeyboardLayout& layout);
    void SetKeypadLayout(bool keypad) override;
    void PaintKeyColours(bool fingerColours);

    bool KeypadShown() const { return keypad_; }
    // "Teclado: España", in the title strip: which layout the keys show.
    const QString& LayoutCaption() const { return layoutCaption_; }
    // The place of a key inside this window.
    QRect KeyRect(Key key) const;

  public slots:
    void Timer1Timer();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    // What a key looks like.
    enum class Look : uint8_t { Idle, Finger, Neutral, Lit };
    using Looks = std::array<Look, kKeyCount>;

    static QColor ColourOf(Look look, Key key);
    // The base colours, keeping the blinking character and the clock.
    void ShowDarkHalf(bool fingerColours);
    void ShowLooks(const Looks& looks);
    void ShowLayoutCaption();
    bool OnShownBlock(Key key) const { return IsKeypadKey(key) == keypad_; }

    const KeyboardLayout* layout_;
    QString layoutCaption_;
    QFont captionFont_;
    std::function<bool()> fingerColours_;
    std::function<unsigned char()> nextCharacter_;
    QTimer* timer1_;
    Looks looks_;
    KeyboardPainter keys_;
    // What a key's look covers: both parts of the Enter key go together.
    std::array<QRegion, kKeyCount> areas_;
    unsigned char blinkKey_ = 0;
    bool blinkPhase_ = false;
    bool keypad_ = false;
};
