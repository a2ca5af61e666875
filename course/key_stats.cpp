/*
 * Files each judged key under its expected character and times it against the key before, so that
 * the sums of several lessons can be added up and tested for emptiness.
 */
#include "key_stats.h"

void KeyStats::Judged(unsigned char expected, bool hit, int64_t clockMs) {
    KeyTally& tally = tallies_[expected];
    ++(hit ? tally.hits : tally.misses);
    // A key after Break, after a clock that went back or after more than 5000 ms is counted but
    // not timed; a gap of exactly 5000 ms still is.
    if (lastClockMs_ >= 0 && clockMs >= lastClockMs_ &&
        clockMs - lastClockMs_ <= kLongestKeyIntervalMs) {
        tally.intervalMs += clockMs - lastClockMs_;
        ++tally.timedKeys;
    }
    lastClockMs_ = clockMs;
}

void KeyStats::Add(const KeyStats& other) {
    for (int c = 0; c < 256; ++c) {
        KeyTally& mine = tallies_[c];
        const KeyTally& theirs = other.tallies_[c];
        mine.hits += theirs.hits;
        mine.misses += theirs.misses;
        mine.intervalMs += theirs.intervalMs;
        mine.timedKeys += theirs.timedKeys;
    }
}

bool KeyStats::Empty() const {
    for (const KeyTally& tally : tallies_)
        if (tally.Judged() > 0) return false;
    return true;
}
