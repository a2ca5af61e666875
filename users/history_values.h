#pragma once

#include <QVariant>
#include <array>
#include <cstdint>
#include <functional>
#include <map>

#include "lesson_store.h"

// What a history file holds is checked as it is read: a damaged or hostile file may hold text,
// fractions or numbers no lesson reaches, and the sums, grades and chart built on them must not
// overflow.

// The most one lesson holds of any count (keys, seconds, PPM): eleven days of typing without a
// pause, and far enough below the int32 limit that sums of lessons stay clear of it.
inline constexpr int64_t kMostPerLesson = 10'000'000;
// The most a key's sums over many lessons reach; a key's upper and lower case added together,
// hits and misses, still fit an int32.
inline constexpr int64_t kMostSummedKeys = 100'000'000;

// One lesson as the file gave it: id, user, date, pack, lesson, file, exam, seconds, ppm, hits,
// errors, grade. False when any value is damaged.
bool ReadLessonRow(const std::array<QVariant, 12>& row, LessonRecord& record);

// The key sums of several lessons, added from the file's rows of one key each.
class KeySums {
  public:
    // One row: ch, hits, misses, interval_ms, timed_keys. False when any value is damaged, and
    // then nothing of the row is added.
    bool Add(const std::array<QVariant, 5>& row);
    // The same for a letter pair's row, whose first value is KeyStats::PairKey.
    bool AddPair(const std::array<QVariant, 5>& row);
    KeyStats Sums() const;

  private:
    struct Wide {
        int64_t hits = 0, misses = 0, intervalMs = 0, timedKeys = 0;
    };
    static bool AddTo(const std::array<QVariant, 5>& row, int64_t lowest, int64_t highest,
                      const std::function<Wide&(int64_t)>& sumOf);
    std::array<Wide, 256> sums_{};
    std::map<uint16_t, Wide> pairs_;
};
