/*
 * Tallies hits, misses and reach times per expected character and per pair of neighbours. Judged
 * measures from the clock reading of the key judged before, so its calls must follow typing order,
 * with Break where the chain is cut.
 */
#include "key_stats.h"

namespace {

void Count(KeyTally& tally, bool hit, int64_t intervalMs) {
    ++(hit ? tally.hits : tally.misses);
    if (intervalMs < 0) return;
    tally.intervalMs += intervalMs;
    ++tally.timedKeys;
}

void AddTo(KeyTally& mine, const KeyTally& theirs) {
    mine.hits += theirs.hits;
    mine.misses += theirs.misses;
    mine.intervalMs += theirs.intervalMs;
    mine.timedKeys += theirs.timedKeys;
}

}  // namespace

void KeyStats::Judged(unsigned char expected, bool hit, int64_t clockMs, unsigned char before) {
    const bool timed = lastClockMs_ >= 0 && clockMs >= lastClockMs_ &&
                       clockMs - lastClockMs_ <= kLongestKeyIntervalMs;
    // -1 makes Count record the hit or miss without a time.
    const int64_t intervalMs = timed ? clockMs - lastClockMs_ : -1;
    Count(tallies_[expected], hit, intervalMs);
    if (before != 0) Count(pairs_[PairKey(before, expected)], hit, intervalMs);
    // Untimed keys move the mark too: after a 6000 ms rest, a key 200 ms later is timed at 200.
    lastClockMs_ = clockMs;
}

void KeyStats::ExpectPairs(const std::vector<std::string>& lines) {
    // A long own text holds millions of characters and a few hundred pairs.
    std::vector<bool> seen(65536);
    for (const std::string& line : lines)
        for (std::size_t i = 1; i < line.size(); ++i) {
            const uint16_t pair = PairKey(static_cast<unsigned char>(line[i - 1]),
                                          static_cast<unsigned char>(line[i]));
            // Spares a map search for repeated pairs.
            if (seen[pair]) continue;
            seen[pair] = true;
            pairs_.try_emplace(pair);
        }
}

// Pairs only expected are not carried over, and the timing chain here stays as it was.
void KeyStats::Add(const KeyStats& other) {
    for (int c = 0; c < 256; ++c) AddTo(tallies_[c], other.tallies_[c]);
    for (const auto& [pair, tally] : other.pairs_)
        if (tally.Judged() > 0) AddTo(pairs_[pair], tally);
}

bool KeyStats::Empty() const {
    for (const KeyTally& tally : tallies_)
        if (tally.Judged() > 0) return false;
    return true;
}
