/*
 * Turns raw SQLite values into lesson records and key sums, refusing any value of the wrong type
 * or out of range. Whole and Text check single values, and ReadLessonRow and KeySums build on
 * them, taking a row entirely or not at all. The sums are kept in 64 bits and capped as rows are
 * added, which lets Sums narrow the counts to int32 at the end.
 */
#include "history_values.h"

#include <QString>
#include <algorithm>
#include <optional>

#include "catalogue.h"
#include "cp1252.h"

namespace {

// A whole number within [lowest, highest]; SQLite hands whole numbers as qlonglong.
std::optional<int64_t> Whole(const QVariant& value, int64_t lowest, int64_t highest) {
    // The type is checked before converting, because QVariant would also turn a text such as "12"
    // or a fraction into a whole number.
    if (value.metaType().id() != QMetaType::LongLong) return std::nullopt;
    const int64_t number = value.toLongLong();
    if (number < lowest || number > highest) return std::nullopt;
    return number;
}

std::optional<QString> Text(const QVariant& value) {
    // A variant can have the type QString and still be null, so both are asked. An empty text that
    // is not null passes.
    if (value.metaType().id() != QMetaType::QString || value.isNull()) return std::nullopt;
    return value.toString();
}

// "2026-12-21T09:30:00", as the program writes it.
bool IsIsoDate(const QString& date) {
    // sizeof counts the closing zero, so the length asked for is 20 - 1 = 19. Only the shape is
    // compared, not whether the month or hour exists.
    static constexpr char kShape[] = "dddd-dd-ddTdd:dd:dd";
    if (date.size() != static_cast<qsizetype>(sizeof kShape - 1)) return false;
    for (qsizetype i = 0; i < date.size(); ++i) {
        const char16_t c = date[i].unicode();
        // Each 'd' takes only 0 to 9, not the digits of other scripts, so a date that passes is
        // plain ASCII.
        if (kShape[i] == 'd' ? c < u'0' || c > u'9' : c != static_cast<char16_t>(kShape[i]))
            return false;
    }
    return true;
}

}  // namespace

bool ReadLessonRow(const std::array<QVariant, 12>& row, LessonRecord& record) {
    const auto id = Whole(row[0], 1, INT64_MAX);
    const auto user = Text(row[1]);
    const auto date = Text(row[2]);
    const auto file = Text(row[5]);
    // The text columns are left out, so the indices shift: numbers[2] is row[6], the exam flag,
    // and numbers[7] is row[11], the grade. The upper limits also make the casts to int32 below
    // lossless.
    const std::optional<int64_t> numbers[] = {Whole(row[3], 0, kPackCount - 1),
                                              Whole(row[4], 0, kLessonsPerPack),
                                              Whole(row[6], 0, 1),
                                              Whole(row[7], 0, kMostPerLesson),
                                              Whole(row[8], 0, kMostPerLesson),
                                              Whole(row[9], 0, kMostPerLesson),
                                              Whole(row[10], 0, kMostPerLesson),
                                              Whole(row[11], 0, 100)};
    // Everything is checked before the first assignment, so a refused row leaves the record
    // untouched.
    if (!id || !user || !date || !IsIsoDate(*date) || !file ||
        std::any_of(std::begin(numbers), std::end(numbers), [](auto n) { return !n; }))
        return false;
    record.id = *id;
    record.user = cp1252::FromQString(*user);
    record.date = date->toStdString();
    record.fileName = cp1252::FromQString(*file);
    record.pack = static_cast<int32_t>(*numbers[0]);
    record.lesson = static_cast<int32_t>(*numbers[1]);
    record.exam = *numbers[2] != 0;
    record.seconds = static_cast<int32_t>(*numbers[3]);
    record.ppm = static_cast<int32_t>(*numbers[4]);
    record.hits = static_cast<int32_t>(*numbers[5]);
    record.errors = static_cast<int32_t>(*numbers[6]);
    record.grade = static_cast<int32_t>(*numbers[7]);
    return true;
}

bool KeySums::Add(const std::array<QVariant, 5>& row) {
    // The range given here is what keeps the array index valid, as sumOf is called only with a
    // number that passed it.
    return AddTo(row, 0, 255,
                 [this](int64_t ch) -> Wide& { return sums_[static_cast<std::size_t>(ch)]; });
}

bool KeySums::AddPair(const std::array<QVariant, 5>& row) {
    // A pair always has a character before its key: 256 and up.
    return AddTo(row, 256, 0xFFFF,
                 [this](int64_t pair) -> Wide& { return pairs_[static_cast<uint16_t>(pair)]; });
}

bool KeySums::AddTo(const std::array<QVariant, 5>& row, int64_t lowest, int64_t highest,
                    const std::function<Wide&(int64_t)>& sumOf) {
    const auto ch = Whole(row[0], lowest, highest);
    const auto hits = Whole(row[1], 0, kMostPerLesson);
    const auto misses = Whole(row[2], 0, kMostPerLesson);
    const auto timed = Whole(row[4], 0, kMostPerLesson);
    // Leaving before sumOf is called matters for pairs, whose lookup creates an entry in the map:
    // a damaged row must not leave an empty one. The count of timed keys is needed first because
    // it limits the interval: with none timed, only 0 is accepted.
    if (!ch || !hits || !misses || !timed) return false;
    // No interval counted is longer than a rest.
    const auto interval = Whole(row[3], 0, *timed * kLongestKeyIntervalMs);
    if (!interval) return false;
    // Saturating: a file may hold any number of rows of a key.
    Wide& sum = sumOf(*ch);
    // A sum of 95,000,000 plus 10,000,000 is held at 100,000,000. Neither the addition in 64 bits
    // nor the later cast to int32 can overflow.
    sum.hits = std::min(sum.hits + *hits, kMostSummedKeys);
    sum.misses = std::min(sum.misses + *misses, kMostSummedKeys);
    sum.timedKeys = std::min(sum.timedKeys + *timed, kMostSummedKeys);
    sum.intervalMs = std::min(sum.intervalMs + *interval, kMostSummedKeys * kLongestKeyIntervalMs);
    return true;
}

KeyStats KeySums::Sums() const {
    KeyStats stats;
    for (std::size_t c = 0; c < sums_.size(); ++c) {
        const Wide& sum = sums_[c];
        stats.Of(static_cast<unsigned char>(c)) = {static_cast<int32_t>(sum.hits),
                                                   static_cast<int32_t>(sum.misses), sum.intervalMs,
                                                   static_cast<int32_t>(sum.timedKeys)};
    }
    // Takes the pair's number apart again: 24930 is 97 * 256 + 98, so the high byte gives 'a' and
    // the low byte 'b'.
    for (const auto& [pair, sum] : pairs_)
        stats.PairOf(static_cast<unsigned char>(pair >> 8), static_cast<unsigned char>(pair)) = {
            static_cast<int32_t>(sum.hits), static_cast<int32_t>(sum.misses), sum.intervalMs,
            static_cast<int32_t>(sum.timedKeys)};
    return stats;
}
