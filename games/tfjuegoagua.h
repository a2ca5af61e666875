#pragma once

#include <QTimer>
#include <array>

#include "game_form.h"
#include "rain_game.h"

class GroupLabel;
class QButtonGroup;
class QFrame;

// "Lluvia de letras": a thin view over RainGame.
class TFJuegoAgua : public GameForm {
    Q_OBJECT
  public:
    TFJuegoAgua(const WordSource& words, RandomSource& random, CuePlayer& cues,
                const KeyboardLayout& layout, QWidget* parent = nullptr);

    const RainGame& Game() const { return game_; }

  public slots:
    // Timer1Timer ... Timer5Timer, group 0 to 4.
    void TimerTimer(int group);
    void TimerAguaTimer();

  protected:
    void FormShow() override;
    void FormClose() override;
    void FormKeyPress(unsigned char ch) override;
    void ButtonComenzarClick() override;
    void ButtonTerminarClick() override;
    void SettingsChanged() override;

  private:
    void CBConPalabrasClick();
    // Brings every control and timer to the game's state; Qt repaints only what moved.
    void Sync();

    RainGame game_;
    QWidget* PanelJuego;
    std::array<GroupLabel*, RainGame::kGroupCount> groupLabels_;
    QWidget* PanelAgua;
    QWidget* imgcenefa;
    QWidget* ImgJuegoTerminado;
    QWidget* Panel2;
    QLabel* LabelPuntos;
    QLabel* LabelErrores;
    QFrame* PanelConLetras;
    QButtonGroup* groupSizes_ = nullptr;
    QCheckBox* CBConPalabras;
    std::array<QTimer*, RainGame::kGroupCount> timers_;
    QTimer* TimerAgua;
};
