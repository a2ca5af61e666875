/*
 * Carries a learner's practice settings between their stored form and the AdaptiveLearner. Keep
 * writes back the same three values that AdaptiveLearnerOf reads, and leaves dailyMinutes alone.
 */
#include "learner_practice.h"

namespace {

bool Within(int value, int lowest, int highest) { return value >= lowest && value <= highest; }

}  // namespace

LearnerPractice Checked(LearnerPractice practice) {
    // Each figure is judged by itself: a ppm of 500 falls back while a valid accuracy beside it
    // stays.
    const LearnerPractice defaults;
    if (!Within(practice.targets.ppm, kLowestTargetPpm, kHighestTargetPpm))
        practice.targets.ppm = defaults.targets.ppm;
    if (!Within(practice.targets.accuracyPercent, kLowestTargetAccuracy, kHighestTargetAccuracy))
        practice.targets.accuracyPercent = defaults.targets.accuracyPercent;
    if (!Within(practice.dailyMinutes, kFewestDailyMinutes, kMostDailyMinutes))
        practice.dailyMinutes = defaults.dailyMinutes;
    return practice;
}

AdaptiveLearner AdaptiveLearnerOf(const AdaptiveSource& source, const LearnerPractice& practice) {
    AdaptiveLearner learner = NewAdaptiveLearner(source);
    // Text that does not parse leaves the new learner's progress in place; the targets and the
    // capitals setting are taken over regardless.
    if (auto progress = AdaptiveProgress::Parse(practice.adaptiveProgress))
        learner.progress = std::move(*progress);
    learner.targets = practice.targets;
    learner.capitalsAndSigns = practice.capitalsAndSigns;
    return learner;
}

void Keep(const AdaptiveLearner& learner, LearnerPractice& practice) {
    practice.adaptiveProgress = learner.progress.Serialize();
    practice.targets = learner.targets;
    practice.capitalsAndSigns = learner.capitalsAndSigns;
}
