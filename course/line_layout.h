#pragma once

#include <string>
#include <string_view>

class TextMeasurer;

inline constexpr int kTypingAreaBorder = 10;

// Two parts of the text it was cut from.
struct Chunk {
    std::string_view chunk;
    std::string_view rest;
};

// Cuts the longest start of text narrower than widthLimit; with keepWordsWhole a chunk never
// ends inside a word that goes on, unless the word alone is wider than the limit. A non-empty
// text always gives at least one character. Only starts that could fit are ever measured, so a
// line of any length costs the same.
Chunk FitChunk(std::string_view text, int widthLimit, bool keepWordsWhole,
               const TextMeasurer& measurer);

// The width limit of a display line for a typing area of the given width.
inline int ChunkWidthLimit(int typingAreaWidth) {
    return typingAreaWidth - 2 * kTypingAreaBorder + 2;
}
