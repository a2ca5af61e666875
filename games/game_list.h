#pragma once

#include <QString>
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game_random.h"
#include "letter_sources.h"

class CuePlayer;
class KeyboardLayout;
class GameForm;

// What a game window is made with: the program's one generator of chance, the cues, the layout
// active when it is made, and the words of the rain, read only when a game first asks for them.
class GameParts {
  public:
    GameParts(const std::string& wordSourceText, CuePlayer& cues,
              std::function<const KeyboardLayout&()> activeLayout)
        : cues(cues), activeLayout(std::move(activeLayout)), wordSourceText_(wordSourceText) {}

    const WordSource& Words() {
        if (!words_) words_.emplace(wordSourceText_);
        return *words_;
    }

    GameRandom random;
    CuePlayer& cues;
    std::function<const KeyboardLayout&()> activeLayout;

  private:
    const std::string& wordSourceText_;
    std::optional<WordSource> words_;
};

// One game as the menu, the main window and the tests know it.
struct Game {
    QString menuText;
    QString windowName;
    std::unique_ptr<GameForm> (*make)(GameParts&);
};

inline constexpr std::size_t kGameCount = 3;

// Every game, in the order of the "Juegos" menu: a new game is one entry here and its window.
const std::array<Game, kGameCount>& AllGames();
