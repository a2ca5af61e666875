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
// the layout activeLayout gives then.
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

    // The windows made so far compose with layout from now on.
    void SetKeyboardLayout(const KeyboardLayout& layout) {
        if (auto* window = juegoAgua.IfMade()) window->SetKeyboardLayout(layout);
        if (auto* window = letraEscurridiza.IfMade()) window->SetKeyboardLayout(layout);
        if (auto* window = letraNavegante.IfMade()) window->SetKeyboardLayout(layout);
    }

    GameRandom random;
    std::optional<WordSource> words;
    OnFirstUse<TFJuegoAgua> juegoAgua;
    OnFirstUse<TFLetraEscurridiza> letraEscurridiza;
    OnFirstUse<TFLetraNavegante> letraNavegante;
};
