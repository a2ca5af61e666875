#pragma once

#include <string>

#include "game_random.h"
#include "letter_sources.h"
#include "tfjuegoagua.h"
#include "tfletraescurridiza.h"
#include "tfletranavegante.h"

class CuePlayer;

// The three game windows, made once at start-up and shown again at every opening, with the
// program's one generator of chance and the words of the rain.
struct GameWindows {
    GameWindows(const std::string& wordSourceText, CuePlayer& cues)
        : words(wordSourceText),
          juegoAgua(words, random, cues),
          letraEscurridiza(random, cues),
          letraNavegante(random, cues) {}

    GameRandom random;
    WordSource words;
    TFJuegoAgua juegoAgua;
    TFLetraEscurridiza letraEscurridiza;
    TFLetraNavegante letraNavegante;
};
