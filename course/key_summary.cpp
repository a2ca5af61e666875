/*
 * Turns per-character tallies into what the learner is shown: errors per key, the weakest keys,
 * the slowest finger and the letters that fail most. The key and finger summaries map characters
 * through StrikingKey, add up those that share a key or finger, and leave out characters without a
 * key. WeakCharacters needs no layout and folds capitals into small letters instead. Rates are
 * ranked by cross-multiplying, so rounding does not decide the order.
 */
#include "key_summary.h"

#include <algorithm>

#include "colour_scale.h"

namespace {

// a fails more often than b: aMisses / aJudged > bMisses / bJudged, more misses first on a tie.
bool FailsMore(int32_t aMisses, int32_t aJudged, int32_t bMisses, int32_t bJudged) {
    // 3 of 10 against 1 of 3 compares 3 * 3 = 9 with 1 * 10 = 10, so the second fails more. The
    // products are 64-bit because two int32_t counts can overflow 32 bits.
    const int64_t left = int64_t{aMisses} * bJudged, right = int64_t{bMisses} * aJudged;
    return left != right ? left > right : aMisses > bMisses;
}

}  // namespace

unsigned char UpperCp1252(unsigned char ch) {
    if (ch >= 'a' && ch <= 'z') return ch - 32;
    // 0xF7 is the division sign. 0xFF, ÿ, stays as it is, since its capital is 0x9F and not 32
    // below.
    if (ch >= 0xE0 && ch <= 0xFE && ch != 0xF7) return ch - 32;
    return ch;
}

unsigned char LowerCp1252(unsigned char ch) {
    if (ch >= 'A' && ch <= 'Z') return ch + 32;
    // 0xD7 is the multiplication sign, and 0xDF, ß, lies outside the range because it has no
    // capital form here.
    if (ch >= 0xC0 && ch <= 0xDE && ch != 0xD7) return ch + 32;
    return ch;
}

// Letters among 0x80-0x9F, such as Š and Œ, do not count as letters here.
bool IsLetterCp1252(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}

std::vector<KeyErrors> ErrorsPerKey(const KeyStats& stats, const KeyboardLayout& layout) {
    std::array<KeyErrors, kKeyCount> perKey{};
    std::array<int32_t, kKeyCount> namedBy{};
    for (int c = 1; c < 256; ++c) {
        const KeyTally& tally = stats.Of(static_cast<unsigned char>(c));
        if (tally.Judged() == 0) continue;
        const auto key = layout.StrikingKey(static_cast<unsigned char>(c));
        if (!key) continue;
        KeyErrors& entry = perKey[KeyIndex(*key)];
        entry.key = *key;
        entry.judged += tally.Judged();
        entry.misses += tally.misses;
        // The name follows the character judged most on this key: with counts of 12 and 3, the
        // first names it. On a tie the lower code keeps the name, as the comparison is strict.
        if (tally.Judged() > namedBy[KeyIndex(*key)]) {
            namedBy[KeyIndex(*key)] = tally.Judged();
            entry.name = CharacterTitle(static_cast<unsigned char>(c));
        }
    }
    std::vector<KeyErrors> asked;
    for (const KeyErrors& entry : perKey)
        if (entry.judged > 0) asked.push_back(entry);
    return asked;
}

std::vector<KeyErrors> WeakestKeys(const KeyStats& stats, const KeyboardLayout& layout,
                                   int count) {
    std::vector<KeyErrors> weak = ErrorsPerKey(stats, layout);
    std::erase_if(weak, [](const KeyErrors& e) { return e.misses == 0; });
    // The stable sort leaves keys with equal rates and equal misses in key order.
    std::stable_sort(weak.begin(), weak.end(), [](const KeyErrors& a, const KeyErrors& b) {
        return FailsMore(a.misses, a.judged, b.misses, b.judged);
    });
    // count must not be negative: the cast would turn it into a huge size.
    if (static_cast<int>(weak.size()) > count) weak.resize(static_cast<std::size_t>(count));
    return weak;
}

// 5 % gives step 1 and 6 % step 2. Percent() rounds down, so 1 miss in 200 arrives as 0 and gets
// the palest tint.
Rgb ErrorTint(int percent) { return ScaleColour(ErrorRateStep(percent)); }

std::string WeakKeyLine(const KeyErrors& errors) {
    return errors.name + ": " + std::to_string(errors.misses) +
           (errors.misses == 1 ? " error de " : " errores de ") + std::to_string(errors.judged) +
           " (" + std::to_string(errors.Percent()) + " %)";
}

// Averages over all timed keys of a finger, so a character typed often weighs more than a rare
// one.
std::optional<Finger> SlowestFinger(const KeyStats& stats, const KeyboardLayout& layout) {
    std::array<int64_t, 10> totalMs{};
    std::array<int64_t, 10> timed{};
    for (int c = 1; c < 256; ++c) {
        const KeyTally& tally = stats.Of(static_cast<unsigned char>(c));
        if (tally.timedKeys == 0) continue;
        const auto key = layout.StrikingKey(static_cast<unsigned char>(c));
        if (!key) continue;
        const auto finger = static_cast<std::size_t>(KeyFinger(*key));
        totalMs[finger] += tally.intervalMs;
        timed[finger] += tally.timedKeys;
    }
    std::optional<Finger> slowest;
    int64_t slowestMs = 0, slowestTimed = 1;
    // 900 ms over 3 keys beats 1000 ms over 4, since 900 * 4 > 1000 * 3. On a tie the lower index
    // stays. Index 0 is passed over, so times added there cannot name a finger.
    for (std::size_t f = 1; f < totalMs.size(); ++f) {
        if (timed[f] == 0) continue;
        // totalMs[f] / timed[f] > slowestMs / slowestTimed
        if (!slowest || totalMs[f] * slowestTimed > slowestMs * timed[f]) {
            slowest = static_cast<Finger>(f);
            slowestMs = totalMs[f];
            slowestTimed = timed[f];
        }
    }
    return slowest;
}

std::string CharacterTitle(unsigned char ch) {
    switch (ch) {
        case ' ':
            return "Espacio";
        case '\t':
            return "TAB";
        case '\r':
            return "RETURN";
        default:
            return std::string(1, static_cast<char>(UpperCp1252(ch)));
    }
}

std::string NextKeyText(const KeyboardLayout& layout, unsigned char ch) {
    if (ch == 0) return {};
    std::string text = "Siguiente: " + CharacterTitle(ch);
    // A character the layout has no key for is still named, without a finger.
    if (const auto key = layout.StrikingKey(ch)) text += ", " + FingerName(KeyFinger(*key));
    return text;
}

std::string FingerName(Finger finger) {
    switch (finger) {
        case Finger::LeftPinky:
            return "meñique izquierdo";
        case Finger::LeftRing:
            return "anular izquierdo";
        case Finger::LeftMiddle:
            return "corazón izquierdo";
        case Finger::LeftIndex:
            return "índice izquierdo";
        case Finger::Thumbs:
            return "pulgares";
        case Finger::RightIndex:
            return "índice derecho";
        case Finger::RightMiddle:
            return "corazón derecho";
        case Finger::RightRing:
            return "anular derecho";
        case Finger::RightPinky:
            return "meñique derecho";
    }
    // Reached only by a value outside the cases above, which gives an empty name.
    return {};
}

std::string WeakCharacters(const KeyStats& stats, int count) {
    struct Weak {
        unsigned char ch;
        int32_t misses, judged;
    };
    std::array<KeyTally, 256> folded{};
    for (int c = 1; c < 256; ++c) {
        // Misses on Ñ and ñ add up under ñ. The letter test comes after folding, so digits and
        // signs drop out.
        const unsigned char lower = LowerCp1252(static_cast<unsigned char>(c));
        if (!IsLetterCp1252(lower)) continue;
        folded[lower].hits += stats.Of(static_cast<unsigned char>(c)).hits;
        folded[lower].misses += stats.Of(static_cast<unsigned char>(c)).misses;
    }
    std::vector<Weak> weak;
    for (int c = 1; c < 256; ++c)
        if (folded[c].misses > 0)
            weak.push_back({static_cast<unsigned char>(c), folded[c].misses, folded[c].Judged()});
    std::stable_sort(weak.begin(), weak.end(), [](const Weak& a, const Weak& b) {
        return FailsMore(a.misses, a.judged, b.misses, b.judged);
    });
    std::string chars;
    for (const Weak& w : weak) {
        // One byte per letter makes the string's size the number of letters taken so far.
        if (static_cast<int>(chars.size()) == count) break;
        chars += static_cast<char>(w.ch);
    }
    return chars;
}
