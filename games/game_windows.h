#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game_random.h"
#include "letter_sources.h"
#include "on_first_use.h"
#include "tfjuegoagua.h"
#include "tfletraescurridiza.h"
#include "tfletranavegante.h"

class CuePlayer;

// The three game windows, each made at its first opening and shown again at every later one,
// with the program's one generator of chance and the words of the rain, read when the rain first
// opens. wordSourceText and cues outlive the windows.
struct GameWindows {
    GameWindows(const std::string& wordSourceText, CuePlayer& cues)
        : juegoAgua([this, &wordSourceText, &cues] {
              words.emplace(wordSourceText);
              return std::make_unique<TFJuegoAgua>(*words, random, cues);
          }),
          letraEscurridiza(
              [this, &cues] { return std::make_unique<TFLetraEscurridiza>(random, cues); }),
          letraNavegante(
              [this, &cues] { return std::make_unique<TFLetraNavegante>(random, cues); }) {}
    GameWindows(const GameWindows&) = delete;
    GameWindows& operator=(const GameWindows&) = delete;

    GameRandom random;
    std::optional<WordSource> words;
    OnFirstUse<TFJuegoAgua> juegoAgua;
    OnFirstUse<TFLetraEscurridiza> letraEscurridiza;
    OnFirstUse<TFLetraNavegante> letraNavegante;
};
