#pragma once

#include <array>

#include "physical_keys.h"

// The program's one good-to-bad colour scale: pale yellow through orange to brown, each step
// darker than the one before, so that it reads in greyscale and for learners who cannot tell
// red from green, for whom a green-to-red scale is one colour.
inline constexpr int kScaleSteps = 7;

// 0 is the best step, kScaleSteps - 1 the worst.
Rgb ScaleColour(int step);

// The step of a key or pair missed this often; from 33 % on, at least every third time, the
// worst.
int ErrorRateStep(int percent);

// Whether text on this colour should be white rather than black to stay readable.
bool NeedsLightText(Rgb background);

// The two lines of the progress chart, speed and errors: a blue and one of the scale's dark
// oranges, which no colour blindness of red and green brings together.
Rgb SpeedLineColour();
Rgb ErrorLineColour();
