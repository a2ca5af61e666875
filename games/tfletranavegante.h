/*
 * Declares the form that shows a SailingGame, owning the game, the measurer of its row and the
 * timer that drives it.
 */
#pragma once

#include <QTimer>

#include "game_form.h"
#include "letter_measurer.h"
#include "sailing_game.h"
#include "sprite_text.h"

// "El juego de la letra navegante": a thin view over SailingGame.
class TFLetraNavegante : public GameForm {
    Q_OBJECT
  public:
    TFLetraNavegante(RandomSource& random, CuePlayer& cues, const KeyboardLayout& layout,
                     QWidget* parent = nullptr);

    const SailingGame& Game() const { return game_; }

  public slots:
    void Timer1Timer();

  protected:
    void FormShow() override;
    void FormClose() override;
    void FormKeyPress(unsigned char ch) override;
    void ButtonComenzarClick() override;
    void ButtonTerminarClick() override;
    void SettingsChanged() override;

  private:
    void Sync();

    SpriteText* StaticText1;
    // Has to come before game_, which holds a reference to it: the declaration order makes the
    // measurer exist first and go last.
    LetterMeasurer measurer_;
    SailingGame game_;
    ScoreLabels scores_;
    QFrame* PanelNLetras;
    QTimer* Timer1;
};
