#pragma once

#include <functional>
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
// opens. wordSourceText, cues and every layout given outlive the windows; a window is made with
// the layout activeLayout gives then, and is handed another one by its owner.
struct GameWindows {
    GameWindows(const std::string& wordSourceText, CuePlayer& cues,
                std::function<const KeyboardLayout&()> activeLayout)
        : juegoAgua([this, &wordSourceText, &cues, activeLayout] {
              words.emplace(wordSourceText);
              return std::make_unique<TFJuegoAgua>(*words, random, cues, activeLayout());
          }),
          letraEscurridiza([this, &cues, activeLayout] {
              return std::make_unique<TFLetraEscurridiza>(random, cues, activeLayout());
          }),
          letraNavegante([this, &cues, activeLayout] {
              return std::make_unique<TFLetraNavegante>(random, cues, activeLayout());
          }) {}
    GameWindows(const GameWindows&) = delete;
    GameWindows& operator=(const GameWindows&) = delete;

    GameRandom random;
    std::optional<WordSource> words;
    OnFirstUse<TFJuegoAgua> juegoAgua;
    OnFirstUse<TFLetraEscurridiza> letraEscurridiza;
    OnFirstUse<TFLetraNavegante> letraNavegante;
};
