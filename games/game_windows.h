#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "game_form.h"
#include "game_list.h"

// The game windows, each made at its first opening and shown again at every later one, with
// the layout activeLayout gives then. wordSourceText, cues and every layout given outlive the
// windows.
class GameWindows {
  public:
    GameWindows(const std::string& wordSourceText, CuePlayer& cues,
                std::function<const KeyboardLayout&()> activeLayout)
        : parts_(wordSourceText, cues, std::move(activeLayout)) {}
    GameWindows(const GameWindows&) = delete;
    GameWindows& operator=(const GameWindows&) = delete;

    GameForm& Window(std::size_t game);
    // The windows made so far compose with layout from now on.
    void SetKeyboardLayout(const KeyboardLayout& layout);

  private:
    GameParts parts_;
    std::array<std::unique_ptr<GameForm>, kGameCount> windows_;
};
