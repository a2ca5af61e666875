#pragma once

#include <string>

#include "game_level.h"

// The settings panel of the two letter games.
struct LetterGameSettings {
    GameLevel level = GameLevel::Novato;
    bool allLetters = true;
    std::string ownLetters;
};
