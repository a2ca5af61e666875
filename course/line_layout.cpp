#include "line_layout.h"

#include <algorithm>

#include "lesson_ports.h"

Chunk FitChunk(std::string_view text, int widthLimit, bool keepWordsWhole,
               const TextMeasurer& measurer) {
    if (text.empty()) return {};
    // The first start as wide as the limit, found by halving: a start never narrows as it grows,
    // and a key press must not measure every start of a long line.
    std::size_t low = 1, high = text.size() + 1;
    while (low < high) {
        const std::size_t mid = low + (high - low) / 2;
        if (measurer.Width(text.substr(0, mid)) >= widthLimit)
            high = mid;
        else
            low = mid + 1;
    }
    std::size_t fits = std::max<std::size_t>(low - 1, 1);
    if (keepWordsWhole && fits < text.size() && text[fits] != ' ') {
        std::size_t space = text.substr(0, fits).rfind(' ');
        if (space != std::string_view::npos && space > 0) fits = space;
    }
    return {std::string(text.substr(0, fits)), std::string(text.substr(fits))};
}
