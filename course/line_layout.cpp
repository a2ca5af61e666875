#include "line_layout.h"

#include "lesson_ports.h"

Chunk FitChunk(std::string_view text, int widthLimit, bool keepWordsWhole, const TextMeasurer& measurer) {
    if (text.empty()) return {};
    // fits: number of characters of the longest start narrower than the limit.
    std::size_t fits = text.size();
    for (std::size_t i = 1; i <= text.size(); ++i) {
        if (measurer.Width(text.substr(0, i)) >= widthLimit) {
            fits = i - 1;
            break;
        }
    }
    if (fits == 0) fits = 1;
    if (keepWordsWhole && fits < text.size() && text[fits] != ' ') {
        std::size_t space = text.substr(0, fits).rfind(' ');
        if (space != std::string_view::npos && space > 0) fits = space;
    }
    return {std::string(text.substr(0, fits)), std::string(text.substr(fits))};
}
