#include "text_lines.h"

#include <algorithm>

std::vector<std::string> SplitLines(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

std::string Trim(std::string_view text) {
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    std::size_t first = 0, last = text.size();
    while (first < last && blank(text[first])) ++first;
    while (last > first && blank(text[last - 1])) --last;
    return std::string(text.substr(first, last - first));
}

void PrepareLines(std::vector<std::string>& lines) {
    std::vector<std::string> prepared;
    prepared.reserve(lines.size());
    for (const std::string& line : lines) {
        std::string trimmed = Trim(line);
        if (trimmed.empty()) continue;
        std::replace(trimmed.begin(), trimmed.end(), '\t', ' ');
        prepared.push_back(std::move(trimmed));
    }
    lines = std::move(prepared);
}

std::string ReplaceExtension(std::string_view path, std::string_view extension) {
    std::size_t dot = path.rfind('.');
    std::size_t slash = path.rfind('/');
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
