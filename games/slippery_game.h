#pragma once

#include <optional>
#include <string>

#include "game_random.h"
#include "lesson_ports.h"
#include "letter_game_settings.h"
#include "play_measurer.h"
#include "score_board.h"

// Blue until the first letter shows; navy for a letter waiting for its key; red once hit.
enum class LetterColour { Blue, Waiting, Hit };

// The slippery letter: one big letter jumps to a new place at every tick, and each jump scores
// the letter it leaves: a positive point if its key was pressed, a negative one if not.
class SlipperyGame {
  public:
    static constexpr int kBottomPanelHeight = 83;
    static constexpr int kFirstInterval = 1500;

    SlipperyGame(RandomSource& random, CuePlayer& cues, const PlayMeasurer& measurer);

    LetterGameSettings settings;

    void FormShow();
    void ButtonComenzarClick();
    void ButtonTerminarClick();
    void FormClose();
    // Timer1Timer: the refusal of the player's own letters, if any; Timer1 is already stopped.
    std::optional<std::string> Tick();
    void Key(unsigned char ch);

    bool TimerRunning() const { return running_; }
    int Interval() const { return interval_; }
    // While a game is Playing only the end button shows and the settings panel is hidden.
    bool EndButtonShown() const { return endShown_; }
    const std::string& Letter() const { return letter_; }
    LetterColour Colour() const { return colour_; }
    bool LetterHit() const { return colour_ == LetterColour::Hit; }
    int LetterLeft() const { return left_; }
    int LetterTop() const { return top_; }
    const ScoreBoard& Board() const { return board_; }
    const ScoreLines& Lines() const { return lines_; }

  private:
    RandomSource& random_;
    CuePlayer& cues_;
    const PlayMeasurer& measurer_;
    ScoreBoard board_;
    ScoreLines lines_;
    std::string letter_;
    LetterColour colour_ = LetterColour::Blue;
    int left_ = 0, top_ = 0;
    int interval_ = kFirstInterval;
    bool running_ = false, endShown_ = false;
};
