/*
 * Turns a net score and a level into a timer interval in milliseconds.
 */
#include "game_level.h"

int LevelDelay(GameLevel level) {
    switch (level) {
        case GameLevel::Novato:
            return 1000;
        case GameLevel::Normal:
            return 300;
        case GameLevel::Experto:
            return -200;
    }
    return 0;
}

std::optional<int> IntervalFor(std::span<const IntervalBand> bands, int net, GameLevel level) {
    // The first matching band wins: base 800 at Experto gives 800 - 200 = 600.
    for (const IntervalBand& band : bands)
        if (net >= band.lowest && net <= band.highest) return band.base + LevelDelay(level);
    return std::nullopt;
}
