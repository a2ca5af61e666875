#pragma once

#include <optional>
#include <span>

// The items of each game's radio group "Niveles del juego ".
enum class GameLevel { Novato = 0, Normal = 1, Experto = 2 };

// Milliseconds added to the letter games' timer intervals.
int LevelDelay(GameLevel level);

// A band of net scores (both ends included) and the timer interval it gives before LevelDelay.
struct IntervalBand {
    int lowest, highest, base;
};

// The interval for a net score, or none outside every band (the interval is then kept).
std::optional<int> IntervalFor(std::span<const IntervalBand> bands, int net, GameLevel level);
