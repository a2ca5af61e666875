#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lesson_store.h"

// The axes of the "Mi progreso" chart, worked out from the lessons it draws.

// The lessons along the time axis: each lesson's place from 0 (left) to 1 (right) and the
// labels under the axis at their places.
struct TimeAxis {
    struct Label {
        double at = 0;
        std::string text;
    };
    std::vector<double> at;  // one a lesson, in the order given
    std::vector<Label> labels;
};

// Scaled to the span of the lessons' dates (ISO 8601, as the history keeps them). Lessons that
// all lie on one day are spread by their number instead, so lessons minutes apart stay apart.
TimeAxis LessonTimeAxis(const std::vector<LessonRecord>& lessons, int ticks);

// The top of a value scale of ticks steps that reaches reach (and 10 at least), each step 1, 2
// or 5 times a power of ten.
int64_t ScaleTop(int64_t reach, int ticks);
