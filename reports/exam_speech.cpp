/*
 * Walks the parsed markup of an exam beside the copied text and writes the comparison in words.
 * The colour items switch between right and wrong keys, while line and column point at the
 * character asked for. Right characters are passed on as typed, wrong ones are put in brackets
 * with the one asked for, and a line break reports what was left untyped.
 */
#include "exam_speech.h"

#include <vector>

#include "colored_markup.h"

namespace {

// Lines end in a single CR. "ab\rcd" gives two lines, "ab\r" only one, and an empty line in the
// middle is kept. The views point into originalText.
std::vector<std::string_view> CopiedLines(std::string_view originalText) {
    std::vector<std::string_view> lines;
    while (!originalText.empty()) {
        const std::size_t end = originalText.find('\r');
        lines.push_back(originalText.substr(0, end));
        if (end == std::string_view::npos) break;
        originalText.remove_prefix(end + 1);
    }
    return lines;
}

// A blank said as itself would be silence.
std::string Said(char c) { return c == ' ' ? std::string("espacio") : std::string(1, c); }

bool IsDeadKeyAccent(char c) {
    constexpr std::string_view kAccents = "\xB4`^\xA8~";
    return kAccents.find(c) != std::string_view::npos;
}

bool IsWrongKeyColour(const MarkupColour& colour) { return colour == MarkupColour::Rgb(255, 0, 0); }

}  // namespace

std::string SpokenExamComparison(std::string_view originalText, std::string_view typedMarkup) {
    const std::vector<std::string_view> copied = CopiedLines(originalText);
    std::string spoken;
    std::size_t line = 0, column = 0;
    bool wrong = false;
    // Past the last copied line this is empty, so wrong keys there count as typed too many.
    auto copiedLine = [&] { return line < copied.size() ? copied[line] : std::string_view(); };
    using K = MarkupItem::Kind;
    for (const MarkupItem& item : ParseColoredMarkup(typedMarkup)) {
        if (item.kind == K::Colour) {
            wrong = IsWrongKeyColour(item.colour);
        } else if (item.kind == K::Run) {
            for (std::size_t at = 0; at < item.text.size(); ++at) {
                const std::string_view asked = copiedLine();
                if (!wrong) {
                    spoken += item.text[at];
                    ++column;
                    continue;
                }
                // The engine keeps a dead key and the letter it did not combine with in one red
                // run: one wrong key of two signs.
                std::string typed = Said(item.text[at]);
                // Takes both signs but moves column by one: an acute accent and "x" typed for "é"
                // are one wrong key, and the next sign is compared with the character after "é".
                if (IsDeadKeyAccent(item.text[at]) && at + 1 < item.text.size())
                    typed += Said(item.text[++at]);
                if (column < asked.size())
                    spoken += "(" + typed + " en lugar de " + Said(asked[column]) + ")";
                else
                    spoken += "(" + typed + " de más)";
                ++column;
            }
        } else if (item.kind == K::LineBreak) {
            const std::string_view asked = copiedLine();
            // With "casa" asked and two keys typed, column is 2 and "sa" is reported.
            if (column < asked.size())
                spoken += "(falta: " + std::string(asked.substr(column)) + ")";
            spoken += '\n';
            ++line;
            column = 0;
        }
    }
    return spoken;
}
