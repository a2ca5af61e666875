#pragma once

#include <array>
#include <optional>
#include <string>

#include "game_level.h"
#include "game_random.h"
#include "lesson_ports.h"
#include "letter_sources.h"

struct RainSettings {
    GameLevel level = GameLevel::Normal;
    int groupSize = 4;  // 3 to 6
    bool allLetters = true;
    std::string ownLetters;
    bool realWords = false;
};

struct FallingGroup {
    std::string text;
    int top = 0;    // in play-area pixels
    int shade = 0;  // letters matched, 0 to 5
    int fallSpeed = 1;
};

struct ShadeColour {
    int red, green, blue;
};

// The rain of letters: five groups fall into the water; typing one before it gets there
// writes it, letting it reach the water loses it and raises the water.
class RainGame {
  public:
    static constexpr int kGroupCount = 5;
    static constexpr int kPlayHeight = 289;
    static constexpr int kGroupHeight = 45;
    static constexpr int kStartWater = 25;
    static constexpr int kWaveHeight = 14;
    static constexpr int kWaveStart = -25;
    static constexpr std::array<int, kGroupCount> kGroupLefts = {0, 115, 230, 345, 458};
    static constexpr std::array<int, kGroupCount> kTimerIntervals = {350, 300, 360, 330, 350};

    RainGame(const WordSource& words, RandomSource& random, CuePlayer& cues);

    // The settings panel, read whenever a rule needs it.
    RainSettings settings;

    void FormShow();  // also the reset at every start
    // BtnComenzarClick: the refusal of the player's own letters, if any.
    std::optional<std::string> Start();
    void ButtonTerminarClick();
    void FormClose();
    // One tick of group i's timer (0 to 4).
    void Tick(int group);
    void WaveTick();
    // A character typed anywhere in the window (0 for one without a Windows-1252 code).
    void Key(unsigned char ch);

    // Timer1 ... Timer5, and while a game runs only the end button shows.
    bool Falling() const { return falling_; }
    bool WaveRunning() const { return waveRunning_; }
    bool GameOverShown() const { return gameOver_; }
    const FallingGroup& Group(int i) const { return groups_[static_cast<size_t>(i)]; }
    int Hits() const { return hits_; }
    int Lost() const { return lost_; }
    int WaterHeight() const { return water_; }
    int WaveLeft() const { return waveLeft_; }
    const std::string& TypedBuffer() const { return typed_; }

    static int FallBonus(int net);
    static ShadeColour Shade(int lettersMatched);

  private:
    std::string NewGroup();
    void NewFallSpeed(int i);
    void GroupHit(int i);
    void GroupLost(int i);
    void RaiseWater();
    void GameOver();
    void Renew(int i);

    const WordSource& words_;
    RandomSource& random_;
    CuePlayer& cues_;
    std::array<FallingGroup, kGroupCount> groups_;
    std::string typed_;
    std::string letterSet_ = DefaultLetterSet();
    int hits_ = 0, lost_ = 0;
    int water_ = kStartWater;
    int waveLeft_ = kWaveStart, waveStep_ = 2;
    bool falling_ = false, waveRunning_ = false, gameOver_ = false;
};
