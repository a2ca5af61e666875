/*
 * Measures colours the way an eye would: a colour is made linear, optionally passed through a
 * colour-vision matrix, turned into L*a*b* and compared by distance or lightness. The order
 * matters, because both the matrices and Lab expect linear RGB, not screen values. The last two
 * tests leave that path and pin the step for an error rate and the choice of light text.
 */
#include "colour_scale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Vec = std::array<double, 3>;
using Matrix = std::array<Vec, 3>;

// Takes a channel from 0 to 255. 255 becomes 1 and stays 1 through the power; 10 becomes 0.039 and
// takes the straight branch, giving about 0.003.
double Linear(double c) {
    c /= 255;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Vec LinearRgb(Rgb c) { return {Linear(c.r), Linear(c.g), Linear(c.b)}; }

// CIE L*a*b* (D65) of linear sRGB.
Vec Lab(const Vec& rgb) {
    // Dividing x and z by the white point brings white to about 1 on each axis, so greys get a and
    // b near 0. The weights of y already add up to 1.
    const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047;
    const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883;
    // The straight piece replaces the cube root near black, where its slope grows without bound;
    // both give about 0.207 at the limit.
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// Full dichromacy in linear RGB, after Machado, Oliveira and Fernandes (2009), clipped to the
// screen's gamut.
Vec Seen(const Vec& rgb, const Matrix& m) {
    Vec out{};
    // Pure blue under kDeuteranopia gives red -0.228, which no screen can show, so it becomes 0.
    for (int i = 0; i < 3; ++i)
        out[i] = std::clamp(m[i][0] * rgb[0] + m[i][1] * rgb[1] + m[i][2] * rgb[2], 0.0, 1.0);
    return out;
}

constexpr Matrix kNormal{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
// Each row adds up to 1 but for rounding, so greys pass unchanged and only hues move together.
constexpr Matrix kDeuteranopia{{{0.367322, 0.860646, -0.227968},
                                {0.280085, 0.672501, 0.047413},
                                {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kProtanopia{{{0.152286, 1.052583, -0.204868},
                              {0.114503, 0.786281, 0.099216},
                              {-0.003882, -0.048116, 1.051998}}};

double Difference(const Vec& a, const Vec& b) {
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

TEST(ColourScale, EachStepIsDarkerThanTheOneBefore) {
    // Index 0 is L*, so a step must be more than 5 units darker than its neighbour, not merely
    // darker.
    for (int step = 1; step < kScaleSteps; ++step)
        EXPECT_LT(Lab(LinearRgb(ScaleColour(step)))[0] + 5,
                  Lab(LinearRgb(ScaleColour(step - 1)))[0])
            << "step " << step;
}

// Ten units of CIE76 difference is a difference anyone sees at a glance.
TEST(ColourScale, NeighbouringStepsStayApartForColourBlindEyes) {
    const struct {
        const char* eyes;
        Matrix seen;
    } sights[] = {
        {"normal", kNormal}, {"deuteranopia", kDeuteranopia}, {"protanopia", kProtanopia}};
    for (const auto& sight : sights)
        for (int step = 1; step < kScaleSteps; ++step)
            EXPECT_GT(Difference(Lab(Seen(LinearRgb(ScaleColour(step - 1)), sight.seen)),
                                 Lab(Seen(LinearRgb(ScaleColour(step)), sight.seen))),
                      10)
                << sight.eyes << ", steps " << step - 1 << " and " << step;
}

TEST(ColourScale, TheChartsTwoLinesStayApartForColourBlindEyes) {
    for (const Matrix& seen : {kNormal, kDeuteranopia, kProtanopia})
        EXPECT_GT(Difference(Lab(Seen(LinearRgb(SpeedLineColour()), seen)),
                             Lab(Seen(LinearRgb(ErrorLineColour()), seen))),
                  40);
}

TEST(ColourScale, ErrorRatesFallOnStepsFromNoneToEveryThirdTime) {
    // The pairs sit on the edges: 5 is still step 1 and 6 is already step 2, while 33 and 100
    // share step 6.
    const struct {
        int percent, step;
    } cases[] = {{0, 0}, {1, 1}, {5, 1}, {6, 2}, {15, 3}, {16, 4}, {32, 5}, {33, 6}, {100, 6}};
    for (const auto& c : cases) EXPECT_EQ(ErrorRateStep(c.percent), c.step) << c.percent << " %";
}

TEST(ColourScale, TheDarkestStepsTakeLightText) {
    EXPECT_FALSE(NeedsLightText(ScaleColour(0)));
    EXPECT_FALSE(NeedsLightText(ScaleColour(4)));
    EXPECT_TRUE(NeedsLightText(ScaleColour(kScaleSteps - 1)));
}

}  // namespace
