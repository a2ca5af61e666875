#pragma once

#include <QWidget>
#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "game_list.h"

// The game windows, each made at its first opening and shown again at every later one.
// wordSourceText and cues outlive the windows.
class GameWindows {
  public:
    GameWindows(const std::string& wordSourceText, CuePlayer& cues)
        : parts_(wordSourceText, cues) {}
    GameWindows(const GameWindows&) = delete;
    GameWindows& operator=(const GameWindows&) = delete;

    QWidget& Window(std::size_t game);

  private:
    GameParts parts_;
    std::array<std::unique_ptr<QWidget>, kGameCount> windows_;
};
