#pragma once

#include <QDialog>
#include <array>

#include "key_stats.h"
#include "keyboard_layout.h"
#include "keyboard_painter.h"

class QLabel;

// "Mis errores": the keyboard with every key asked for tinted by the colour scale for how often it
// failed, the weakest keys with the most missed and the slowest letter pairs beside them, and the
// slowest finger.
class TFMisErrores : public QDialog {
    Q_OBJECT

  public:
    explicit TFMisErrores(const KeyboardLayout& layout, QWidget* parent = nullptr);

    // On the keys and fingers of layout, the one active now; scope says whose keys they are:
    // "Esta lección", "Sus últimas lecciones" ...
    void ShowKeyStats(const KeyStats& stats, const KeyboardLayout& layout, const QString& scope);
    QColor KeyColour(Key key) const { return colours_[KeyIndex(key)]; }
    // The place of a key inside this window.
    QRect KeyRect(Key key) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    KeyboardPainter keys_;
    std::array<QColor, kKeyCount> colours_;
    QLabel* labelAmbito_;
    QLabel* labelDebiles_;
    QLabel* labelPares_;
    QLabel* labelDedo_;
};
