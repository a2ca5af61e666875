#pragma once

#include <array>
#include <cstdint>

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
    void Judged(unsigned char expected, bool hit, int64_t clockMs);
    // Ends the chain of timed keys, so the next key has no interval (a new lesson or a pause).
    void Break() { lastClockMs_ = -1; }
    void Clear() { *this = KeyStats(); }
    void Add(const KeyStats& other);

    const KeyTally& Of(unsigned char ch) const { return tallies_[ch]; }
    KeyTally& Of(unsigned char ch) { return tallies_[ch]; }
    const std::array<KeyTally, 256>& Tallies() const { return tallies_; }
    bool Empty() const;

  private:
    std::array<KeyTally, 256> tallies_{};
    int64_t lastClockMs_ = -1;
};
