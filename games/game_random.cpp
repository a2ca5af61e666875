/*
 * Draws uniform integers from a Mersenne Twister seeded by the clock or by a fixed value.
 */
#include "game_random.h"

#include <chrono>

namespace {

std::uint32_t ClockSeed() {
    return static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace

GameRandom::GameRandom() : engine_(ClockSeed()) {}

GameRandom::GameRandom(std::uint32_t fixedSeed) : fixedSeed_(fixedSeed), engine_(fixedSeed) {}

int GameRandom::Below(int n) {
    // The distribution needs 0 <= n - 1, so a smaller n returns without a draw.
    if (n < 1) return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(engine_);
}

void GameRandom::Reseed() { engine_.seed(fixedSeed_ ? *fixedSeed_ : ClockSeed()); }
