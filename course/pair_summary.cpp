/*
 * Turns the pair tallies of KeyStats into two ranked lists and the text lines that show them. Both
 * rankings start from the same filtered figures, drop the pairs with nothing to show in that
 * ranking, sort stably so that ties keep the order of the tallies, and only then cut to the count
 * asked for.
 */
#include "pair_summary.h"

#include <algorithm>

#include "key_summary.h"

namespace {

std::vector<PairFigures> LetterPairs(const KeyStats& stats, int minJudged) {
    std::vector<PairFigures> pairs;
    for (const auto& [key, tally] : stats.Pairs()) {
        // The map key packs the earlier letter in the high byte and the later one in the low byte.
        const auto first = static_cast<unsigned char>(key >> 8);
        const auto second = static_cast<unsigned char>(key & 0xFF);
        if (!IsLetterCp1252(first) || !IsLetterCp1252(second) || tally.Judged() < minJudged)
            continue;
        pairs.push_back({first, second, tally.Judged(), tally.misses,
                         tally.timedKeys > 0 ? tally.intervalMs / tally.timedKeys : 0});
    }
    return pairs;
}

void Keep(std::vector<PairFigures>& pairs, int count) {
    // A count of zero or less empties the list.
    if (static_cast<int>(pairs.size()) > count)
        pairs.resize(static_cast<std::size_t>(std::max(0, count)));
}

std::string Name(const PairFigures& pair) {
    return std::string{static_cast<char>(pair.first), static_cast<char>(pair.second)};
}

}  // namespace

std::vector<PairFigures> MostMissedPairs(const KeyStats& stats, int count, int minJudged) {
    std::vector<PairFigures> pairs = LetterPairs(stats, minJudged);
    std::erase_if(pairs, [](const PairFigures& p) { return p.misses == 0; });
    std::stable_sort(pairs.begin(), pairs.end(), [](const PairFigures& a, const PairFigures& b) {
        // Cross-multiplying compares the rates without rounding: 1 miss of 3 against 3 of 10 gives
        // 10 against 9, so the first leads. The products are taken in 64 bits so they cannot
        // overflow.
        const int64_t left = int64_t{a.misses} * b.judged, right = int64_t{b.misses} * a.judged;
        return left != right ? left > right : a.misses > b.misses;
    });
    Keep(pairs, count);
    return pairs;
}

std::vector<PairFigures> SlowestPairs(const KeyStats& stats, int count, int minJudged) {
    std::vector<PairFigures> pairs = LetterPairs(stats, minJudged);
    std::erase_if(pairs, [](const PairFigures& p) { return p.averageMs == 0; });
    std::stable_sort(pairs.begin(), pairs.end(), [](const PairFigures& a, const PairFigures& b) {
        return a.averageMs > b.averageMs;
    });
    Keep(pairs, count);
    return pairs;
}

std::string MissedPairLine(const PairFigures& pair) {
    // The percentage is cut to a whole number: 2 of 3 reads 66 %.
    return Name(pair) + ": " + std::to_string(pair.misses) +
           (pair.misses == 1 ? " error de " : " errores de ") + std::to_string(pair.judged) + " (" +
           std::to_string(pair.misses * 100 / std::max(1, pair.judged)) + " %)";
}

std::string SlowPairLine(const PairFigures& pair) {
    return Name(pair) + ": " + std::to_string(pair.averageMs) + " ms";
}
