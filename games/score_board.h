#pragma once

#include <string>

// The points of a letter game; best is the highest net score reached since the start.
struct ScoreBoard {
    int positives = 0, negatives = 0, best = 0;

    int Net() const { return positives - negatives; }
    void Reset() { *this = {}; }
    void UpdateBest() {
        if (Net() > best) best = Net();
    }
};

// The four score lines under a letter game.
struct ScoreLines {
    std::string positives = "Puntos positivos:";
    std::string negatives = "Puntos negativos:";
    std::string total = "Total:";
    std::string best = "Puntaci\xF3n m\xE1xima alcanzada:";
};
