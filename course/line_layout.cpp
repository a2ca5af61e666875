#include "line_layout.h"

#include <algorithm>

#include "lesson_ports.h"

Chunk FitChunk(std::string_view text, int widthLimit, bool keepWordsWhole,
               const TextMeasurer& measurer) {
    if (text.empty()) return {};
    // No character is narrower than a pixel, so no chunk holds more characters than the limit
    // has pixels. Longer starts are never measured: past some millions of pixels the font's
    // widths wrap around and would lie about fitting.
    const std::size_t candidates = std::min<std::size_t>(text.size(), std::max(widthLimit, 1));
    auto tooWide = [&](std::size_t length) {
        return measurer.Width(text.substr(0, length)) >= widthLimit;
    };
    // The first start as wide as the limit: a start never narrows as it grows, so doubling a
    // short start brackets it and halving finds it, measuring little more than one chunk.
    std::size_t fitted = 0, wide = candidates + 1;
    for (std::size_t probe = std::min<std::size_t>(16, candidates);;
         probe = std::min(2 * probe, candidates)) {
        if (tooWide(probe)) {
            wide = probe;
            break;
        }
        fitted = probe;
        if (probe == candidates) break;
    }
    std::size_t low = fitted + 1, high = wide;
    while (low < high) {
        const std::size_t mid = low + (high - low) / 2;
        if (tooWide(mid))
            high = mid;
        else
            low = mid + 1;
    }
    std::size_t fits = std::max<std::size_t>(low - 1, 1);
    if (keepWordsWhole && fits < text.size() && text[fits] != ' ') {
        std::size_t space = text.substr(0, fits).rfind(' ');
        if (space != std::string_view::npos && space > 0) fits = space;
    }
    return {text.substr(0, fits), text.substr(fits)};
}
