#pragma once

#include <string>
#include <vector>

#include "key_stats.h"

// Letter pairs as "Mis errores" lists them: the pairs the learner misses most and the ones slowest
// to reach, measured on the second letter of each pair.

struct PairFigures {
    unsigned char first = 0, second = 0;
    int32_t judged = 0, misses = 0;
    int64_t averageMs = 0;  // 0 when the pair was never timed
};

// Pairs of two letters judged at least minJudged times; the most missed (by rate, then count)
// or the slowest first, at most count.
std::vector<PairFigures> MostMissedPairs(const KeyStats& stats, int count, int minJudged = 3);
std::vector<PairFigures> SlowestPairs(const KeyStats& stats, int count, int minJudged = 3);

// "ñe: 3 errores de 10 (30 %)"; "ñe: 820 ms".
std::string MissedPairLine(const PairFigures& pair);
std::string SlowPairLine(const PairFigures& pair);
