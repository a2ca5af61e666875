#include "ini_file.h"

#include <limits>

namespace {

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

enum class LineKind { Other, Section, Key };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    std::string_view name;       // raw section name or key
    std::string_view value;      // trimmed value of a key line
    std::size_t valueStart = 0;  // where the value begins in the line
};

ParsedLine Parse(std::string_view line) {
    ParsedLine parsed;
    std::size_t start = 0;
    while (start < line.size() && IsBlank(line[start])) ++start;
    if (start == line.size() || line[start] == ';') return parsed;
    if (line[start] == '[') {
        std::size_t close = line.rfind(']');
        if (close != std::string_view::npos && close > start) {
            parsed.kind = LineKind::Section;
            parsed.name = line.substr(start + 1, close - start - 1);
            return parsed;
        }
    }
    std::size_t equals = line.find('=', start);
    if (equals == std::string_view::npos) return parsed;
    parsed.kind = LineKind::Key;
    parsed.name = TrimBlanks(line.substr(start, equals - start));
    std::size_t valueStart = equals + 1;
    while (valueStart < line.size() && IsBlank(line[valueStart])) ++valueStart;
    parsed.valueStart = valueStart;
    parsed.value = TrimBlanks(line.substr(valueStart));
    return parsed;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool NeedsEscape(unsigned char c) {
    return c < 32 || c == 127 || c == '%' || c == '[' || c == ']' || c == '=' || c == ';';
}

}  // namespace

std::string FoldLettersAZ(std::string_view text) {
    std::string folded(text);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

bool SameNameAZ(std::string_view a, std::string_view b) {
    return FoldLettersAZ(a) == FoldLettersAZ(b);
}

std::string EscapeSectionName(std::string_view name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string stored;
    for (unsigned char c : name) {
        if (NeedsEscape(c)) {
            stored += '%';
            stored += kHex[c >> 4];
            stored += kHex[c & 15];
        } else {
            stored += static_cast<char>(c);
        }
    }
    return stored;
}

std::string UnescapeSectionName(std::string_view stored) {
    std::string name;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        if (stored[i] == '%' && i + 2 < stored.size() && HexDigit(stored[i + 1]) >= 0 &&
            HexDigit(stored[i + 2]) >= 0) {
            name += static_cast<char>(HexDigit(stored[i + 1]) * 16 + HexDigit(stored[i + 2]));
            i += 2;
        } else {
            name += stored[i];
        }
    }
    return name;
}

int32_t ParseIniInt(std::string_view value) {
    bool negative = false;
    if (!value.empty() && (value[0] == '-' || value[0] == '+')) {
        negative = value[0] == '-';
        value.remove_prefix(1);
    }
    int base = 10;
    if (!value.empty() && value[0] == '$') {
        base = 16;
        value.remove_prefix(1);
    } else if (value.size() >= 2 && value[0] == '0' && (value[1] == 'x' || value[1] == 'X')) {
        base = 16;
        value.remove_prefix(2);
    }
    if (value.empty()) return 0;
    // Hexadecimal may use all 32 bits (FFFFFFFF is -1); decimal must fit the signed range.
    const uint64_t limit = base == 16 ? 0xFFFFFFFFull : (negative ? 2147483648ull : 2147483647ull);
    uint64_t magnitude = 0;
    for (char c : value) {
        int digit = HexDigit(c);
        if (digit < 0 || digit >= base) return 0;
        magnitude = magnitude * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
        if (magnitude > limit) return 0;
    }
    auto bits = static_cast<uint32_t>(magnitude);
    if (negative) bits = 0u - bits;
    return static_cast<int32_t>(bits);
}

IniFile::IniFile(std::string_view bytes) {
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t lf = bytes.find('\n', start);
        if (lf == std::string_view::npos) {
            lines_.push_back({std::string(bytes.substr(start)), ""});
            break;
        }
        std::size_t textEnd = lf > start && bytes[lf - 1] == '\r' ? lf - 1 : lf;
        lines_.push_back({std::string(bytes.substr(start, textEnd - start)),
                          std::string(bytes.substr(textEnd, lf + 1 - textEnd))});
        start = lf + 1;
    }
}

std::string IniFile::Text() const {
    std::string text;
    for (const Line& line : lines_) text += line.text + line.end;
    return text;
}

std::vector<std::string> IniFile::SectionNames() const {
    std::vector<std::string> names;
    std::vector<std::string> folded;
    for (const Line& line : lines_) {
        ParsedLine parsed = Parse(line.text);
        if (parsed.kind != LineKind::Section) continue;
        std::string name = UnescapeSectionName(parsed.name);
        std::string key = FoldLettersAZ(name);
        if (name.empty()) continue;
        bool seen = false;
        for (const std::string& f : folded) seen = seen || f == key;
        if (seen) continue;
        folded.push_back(std::move(key));
        names.push_back(std::move(name));
    }
    return names;
}

std::optional<std::size_t> IniFile::FindSection(std::string_view section) const {
    const std::string wanted = FoldLettersAZ(section);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        ParsedLine parsed = Parse(lines_[i].text);
        if (parsed.kind == LineKind::Section &&
            FoldLettersAZ(UnescapeSectionName(parsed.name)) == wanted)
            return i;
    }
    return std::nullopt;
}

std::size_t IniFile::SectionEnd(std::size_t header) const {
    std::size_t i = header + 1;
    while (i < lines_.size() && Parse(lines_[i].text).kind != LineKind::Section) ++i;
    return i;
}

std::optional<std::size_t> IniFile::FindKey(std::size_t header, std::string_view key) const {
    const std::size_t end = SectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        ParsedLine parsed = Parse(lines_[i].text);
        if (parsed.kind == LineKind::Key && SameNameAZ(parsed.name, key)) return i;
    }
    return std::nullopt;
}

std::optional<std::string> IniFile::Value(std::string_view section, std::string_view key) const {
    auto header = FindSection(section);
    if (!header) return std::nullopt;
    auto line = FindKey(*header, key);
    if (!line) return std::nullopt;
    return std::string(Parse(lines_[*line].text).value);
}

int32_t IniFile::IntValue(std::string_view section, std::string_view key) const {
    auto value = Value(section, key);
    return value ? ParseIniInt(*value) : 0;
}

void IniFile::InsertLine(std::size_t at, std::string text) {
    // The line before may be the file's last one, written without a line end.
    if (at > 0 && lines_[at - 1].end.empty()) lines_[at - 1].end = "\r\n";
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), Line{std::move(text), "\r\n"});
}

void IniFile::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    auto header = FindSection(section);
    if (!header) {
        InsertLine(lines_.size(), "[" + EscapeSectionName(section) + "]");
        header = lines_.size() - 1;
    }
    if (auto line = FindKey(*header, key)) {
        std::string& text = lines_[*line].text;
        text = text.substr(0, Parse(text).valueStart) + std::string(value);
        return;
    }
    std::size_t after = *header;
    const std::size_t end = SectionEnd(*header);
    for (std::size_t i = *header + 1; i < end; ++i)
        if (Parse(lines_[i].text).kind == LineKind::Key) after = i;
    InsertLine(after + 1, std::string(key) + "=" + std::string(value));
}
