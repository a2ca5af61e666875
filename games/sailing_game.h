#pragma once

#include <optional>
#include <string>

#include "game_random.h"
#include "lesson_ports.h"
#include "letter_game_settings.h"
#include "play_measurer.h"
#include "score_board.h"

// The sailing letter: every tick adds a letter at the right of a bobbing row; typing the
// leftmost letter takes it away, and a row as wide as the window loses the game.
class SailingGame {
  public:
    static constexpr int kFirstInterval = 600;

    SailingGame(RandomSource& random, CuePlayer& cues, const PlayMeasurer& measurer);

    LetterGameSettings settings;

    void FormShow();
    void ButtonComenzarClick();
    void ButtonTerminarClick();
    void FormClose();
    // Timer1Timer: the refusal of the player's own letters, if any; Timer1 is already stopped.
    std::optional<std::string> Tick();
    // A key may first run ticks, and so meet a refusal.
    std::optional<std::string> Key(unsigned char ch);

    bool TimerRunning() const { return running_; }
    int Interval() const { return interval_; }
    bool EndButtonShown() const { return endShown_; }
    const std::string& Row() const { return row_; }
    int RowTop() const { return rowTop_; }
    int SailTickCount() const { return ticks_; }
    const ScoreBoard& Board() const { return board_; }
    const ScoreLines& Lines() const { return lines_; }

  private:
    RandomSource& random_;
    CuePlayer& cues_;
    const PlayMeasurer& measurer_;
    ScoreBoard board_;
    ScoreLines lines_;
    std::string row_;
    int ticks_ = 0;
    int rowTop_ = -10;
    int interval_ = kFirstInterval;
    bool running_ = false, endShown_ = false;
};
