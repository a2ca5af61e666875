#pragma once

#include <QString>
#include <array>
#include <functional>

#include "guide_frame.h"
#include "key_finger_model.h"
#include "lesson_ports.h"

class QTimer;
struct KeyCap;

// The on-screen Spanish keyboard: the keys of the next character blink in aqua over the finger
// colours (or the neutral colour), on the main block or on the numeric keypad.
class TFTeclado : public GuideFrame, public KeyboardGuide {
    Q_OBJECT

  public:
    // fingerColours reads the main window's finger-colour option afresh at every repaint;
    // nextCharacter gives the character to type next, 0 when no lesson is active.
    TFTeclado(QWidget* mainWindow, std::function<bool()> fingerColours,
              std::function<unsigned char()> nextCharacter);

    // 0 lights nothing and stops the blink; 255 is the dark half of a blink.
    void HighlightKey(unsigned char ch, bool fingerColours) override;
    void SetKeypadLayout(bool keypad) override;
    void PaintKeyColours(bool fingerColours);

    bool KeypadShown() const { return keypad_; }
    // The place of a key inside this window.
    QRect KeyRect(Key key) const;

  public slots:
    void Timer1Timer();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void PaintKey(QPainter& painter, const KeyCap& cap) const;
    void PaintEnterKey(QPainter& painter) const;
    void PaintLegend(QPainter& painter, const KeyCap& cap) const;

    std::function<bool()> fingerColours_;
    std::function<unsigned char()> nextCharacter_;
    QTimer* timer1_;
    std::array<Rgb, kKeyCount> keyColours_;
    std::array<QString, kKeyCount> legends_;
    unsigned char blinkKey_ = 0;
    bool blinkPhase_ = false;
    bool keypad_ = false;
};
