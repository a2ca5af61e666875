#pragma once

#include <string>

#include "adaptive_lessons.h"
#include "daily_goal.h"

// What a learner has chosen and earned outside the course, kept per learner in the history: the
// adaptive practice's letters and targets, and the minutes of the daily goal.
struct LearnerPractice {
    std::string adaptiveProgress;  // AdaptiveProgress::Serialize; empty before the first practice
    AdaptiveTargets targets;
    bool capitalsAndSigns = false;
    int dailyMinutes = kDefaultDailyMinutes;

    friend bool operator==(const LearnerPractice&, const LearnerPractice&) = default;
};

// The ranges the windows offer.
inline constexpr int kLowestTargetPpm = 10, kHighestTargetPpm = 200;
inline constexpr int kLowestTargetAccuracy = 50, kHighestTargetAccuracy = 100;
inline constexpr int kFewestDailyMinutes = 1, kMostDailyMinutes = 240;

// As read back from the history: a figure no window could have set gives way to its default.
LearnerPractice Checked(LearnerPractice practice);

// The learner's practice as it was left; a new one when nothing readable was kept.
AdaptiveLearner AdaptiveLearnerOf(const AdaptiveSource& source, const LearnerPractice& practice);
// What of the learner is kept.
void Keep(const AdaptiveLearner& learner, LearnerPractice& practice);
