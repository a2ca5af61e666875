/*
 * Declares the form that shows a SlipperyGame, owning the game, its letter measurer and the timer
 * that drives it.
 */
#pragma once

#include <QTimer>

#include "game_form.h"
#include "letter_measurer.h"
#include "slippery_game.h"
#include "sprite_text.h"

// "El juego de la letra escurridiza": a thin view over SlipperyGame.
class TFLetraEscurridiza : public GameForm {
    Q_OBJECT
  public:
    TFLetraEscurridiza(RandomSource& random, CuePlayer& cues, const KeyboardLayout& layout,
                       QWidget* parent = nullptr);

    const SlipperyGame& Game() const { return game_; }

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

    SpriteText* LabelLetra;
    // Must stay declared before game_, which keeps a reference to it: members are built in this
    // order and destroyed in reverse, so the measurer outlives the game.
    LetterMeasurer measurer_;
    SlipperyGame game_;
    ScoreLabels scores_;
    QFrame* PanelNLetras;
    QTimer* Timer1;
};
