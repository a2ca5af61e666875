#include "colour_scale.h"

#include <algorithm>

namespace {

// A sequential yellow-orange-brown scale from colour cartography, chosen for its even steps in
// lightness (CIE L* from 97 down to 36).
constexpr std::array<Rgb, kScaleSteps> kScale{{
    {255, 247, 188},
    {254, 227, 145},
    {254, 196, 79},
    {254, 153, 41},
    {236, 112, 20},
    {204, 76, 2},
    {153, 52, 4},
}};

// The lowest error rate of each step after the first.
constexpr std::array<int, kScaleSteps - 1> kStepFrom{1, 6, 11, 16, 23, 33};

}  // namespace

Rgb ScaleColour(int step) {
    return kScale[static_cast<std::size_t>(std::clamp(step, 0, kScaleSteps - 1))];
}

int ErrorRateStep(int percent) {
    return static_cast<int>(std::upper_bound(kStepFrom.begin(), kStepFrom.end(), percent) -
                            kStepFrom.begin());
}

Rgb SpeedLineColour() { return {32, 96, 192}; }

Rgb ErrorLineColour() { return ScaleColour(kScaleSteps - 2); }

bool NeedsLightText(Rgb background) {
    // Rec. 601 luma, in the scale's darkest two steps.
    return background.r * 299 + background.g * 587 + background.b * 114 < 110 * 1000;
}
