#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// What the learner did with each expected character: how often it was hit and missed, and how
// long the learner took to reach it from the key before.
struct KeyTally {
    int32_t hits = 0;
    int32_t misses = 0;
    int64_t intervalMs = 0;  // summed over timedKeys
    int32_t timedKeys = 0;

    int32_t Judged() const { return hits + misses; }
    friend bool operator==(const KeyTally&, const KeyTally&) = default;
};

// Pauses longer than this are the learner resting, not the key being slow.
inline constexpr int64_t kLongestKeyIntervalMs = 5000;

// Per-character sums of the judged keys of one lesson, or of several lessons added together.
class KeyStats {
  public:
    // clockMs is the running time of the lesson clock, which stands still while it is paused.
    // before is the character in front of the expected one in the text (0 at a line's start):
    // the key is also counted under the pair it completes.
    void Judged(unsigned char expected, bool hit, int64_t clockMs, unsigned char before = 0);
    // Makes room for every pair of neighbouring characters of the lines, so that judging their
    // keys never allocates; the pairs stay unjudged until then.
    void ExpectPairs(const std::vector<std::string>& lines);
    // Ends the chain of timed keys, so the next key has no interval (a new lesson or a pause).
    void Break() { lastClockMs_ = -1; }
    void Clear() { *this = KeyStats(); }
    void Add(const KeyStats& other);

    const KeyTally& Of(unsigned char ch) const { return tallies_[ch]; }
    KeyTally& Of(unsigned char ch) { return tallies_[ch]; }
    const std::array<KeyTally, 256>& Tallies() const { return tallies_; }
    bool Empty() const;

    // Keyed by PairKey(before, expected): the pairs judged, and those expected but not yet.
    const std::map<uint16_t, KeyTally>& Pairs() const { return pairs_; }
    KeyTally& PairOf(unsigned char before, unsigned char expected) {
        return pairs_[PairKey(before, expected)];
    }
    static constexpr uint16_t PairKey(unsigned char before, unsigned char expected) {
        return static_cast<uint16_t>(before << 8 | expected);
    }

  private:
    std::array<KeyTally, 256> tallies_{};
    std::map<uint16_t, KeyTally> pairs_;
    int64_t lastClockMs_ = -1;
};
