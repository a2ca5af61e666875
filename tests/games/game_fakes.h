/*
 * Replaces chance and font measuring with values a test sets itself, so that draws and sizes in a
 * game can be worked out beforehand.
 */
#pragma once

#include <deque>
#include <string_view>
#include <vector>

#include "game_random.h"
#include "play_measurer.h"

// Hands out the queued draws in order, then fallback; remembers every bound it was asked for.
class ScriptedRandom : public RandomSource {
  public:
    int Below(int n) override {
        asked.push_back(n);
        int value = fallback;
        if (!next.empty()) {
            value = next.front();
            next.pop_front();
        }
        // The remainder keeps a draw below the bound: a queued 7 asked for with n = 5 gives 2. A
        // bound under 1 gives 0 but still uses up a queued draw.
        return n < 1 ? 0 : value % n;
    }
    void Reseed() override { ++reseeds; }

    std::deque<int> next;
    int fallback = 0;
    std::vector<int> asked;
    int reseeds = 0;
};

// Every letter letterWidth pixels wide.
class FixedPlayMeasurer : public PlayMeasurer {
  public:
    FixedPlayMeasurer(int width, int height) : width_(width), height_(height) {}
    int AreaWidth() const override { return width_; }
    int AreaHeight() const override { return height_; }
    int TextWidth(std::string_view text) const override {
        // One byte counts as one letter: at the default width three bytes measure 180.
        return letterWidth * static_cast<int>(text.size());
    }
    int TextHeight() const override { return letterHeight; }

    int letterWidth = 60, letterHeight = 135;

  private:
    int width_, height_;
};
