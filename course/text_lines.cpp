/*
 * Cuts course text into clean lines and takes file paths apart. SplitLines yields raw lines, which
 * PrepareLines then trims and filters in place. Blank defines whitespace for the trimming
 * functions and IsBlank alike, so they agree on what an empty line is. TrimmedView returns a view
 * into its argument, which must outlive it, while Trim returns a copy.
 */
#include "text_lines.h"

#include <algorithm>

std::vector<std::string> SplitLines(std::string_view text) {
    // Without a NUL, find returns npos and substr keeps the whole text.
    text = text.substr(0, text.find('\0'));
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        // Stepping over the LF makes CR LF one break: "a\r\n\r\nb" gives "a", "" and "b", not two
        // empty lines.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

namespace {

bool Blank(char c) { return static_cast<unsigned char>(c) <= 32; }

}  // namespace

std::string_view TrimmedView(std::string_view text) {
    std::size_t first = 0, last = text.size();
    while (first < last && Blank(text[first])) ++first;
    while (last > first && Blank(text[last - 1])) --last;
    return text.substr(first, last - first);
}

std::string Trim(std::string_view text) { return std::string(TrimmedView(text)); }

bool IsBlank(std::string_view text) { return std::all_of(text.begin(), text.end(), Blank); }

bool IsPlainText(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    // Old DOS editors end their files with Ctrl-Z, which trimming the last line drops.
    if (text.ends_with('\x1A')) text.remove_suffix(1);
    return std::none_of(text.begin(), text.end(), [](char c) {
        const auto code = static_cast<unsigned char>(c);
        return (code < 32 && c != '\t' && c != '\r' && c != '\n') || code == 127;
    });
}

// In place: a file may be one line of many megabytes.
void PrepareLines(std::vector<std::string>& lines) {
    std::size_t kept = 0;
    for (std::string& line : lines) {
        const std::string_view trimmed = TrimmedView(line);
        if (trimmed.empty()) continue;
        // The offset is taken while trimmed still points at unchanged text. The tail goes before
        // the front, because the new length counts from the old start: "  ab " has first 2, is cut
        // to 4 characters and then loses 2, leaving "ab".
        const std::size_t first = static_cast<std::size_t>(trimmed.data() - line.data());
        line.resize(first + trimmed.size());
        line.erase(0, first);
        std::replace(line.begin(), line.end(), '\t', ' ');
        // A string moved onto itself has no guaranteed content, so a line already in its place is
        // left alone. kept never runs ahead of the line being read, so no unread line is
        // overwritten.
        if (&lines[kept] != &line) lines[kept] = std::move(line);
        ++kept;
    }
    lines.resize(kept);
}

std::string ReplaceExtension(std::string_view path, std::string_view extension) {
    std::size_t dot = path.rfind('.');
    std::size_t slash = path.rfind('/');
    // A full stop inside a folder name does not count: "a.b/c" has its last dot before the slash,
    // so the extension is just appended.
    bool hasExtension =
        dot != std::string_view::npos && (slash == std::string_view::npos || slash < dot);
    std::string result(hasExtension ? path.substr(0, dot) : path);
    result += extension;
    return result;
}

std::string FileNameOf(std::string_view path) {
    std::size_t slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return std::string(name.substr(0, 255));
}
