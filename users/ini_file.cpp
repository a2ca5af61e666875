/*
 * Reads and edits INI text held as one string, without an index: a lookup walks the lines from the
 * start, classifies them one at a time and returns the offsets of the one that matches. A value is
 * reached through its section's header and then the key lines below it, up to the next header.
 * Those offsets hold only until the text changes, so a write finds its place first and measures
 * again after an insertion it builds on.
 */
#include "ini_file.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

char FoldAZ(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The cast matters where char is signed: "Á", byte 0xC1 in Windows-1252, would otherwise be
// negative and count as blank.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

enum class LineKind { Other, Section, Key };

// The views point into the line given to Parse, so a ParsedLine must not outlive that text or a
// change to it.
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
        // The last "]" closes the name, so "[a]b]" names "a]b" and text after it is ignored. With
        // no "]" the line falls through to the key test: "[a=1" is the key "[a".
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
    for (char& c : folded) c = FoldAZ(c);
    return folded;
}

bool SameNameAZ(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return FoldAZ(x) == FoldAZ(y);
           });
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
    if (stored.find('%') == std::string_view::npos) return std::string(stored);
    std::string name;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        // Both digits must be there, otherwise the "%" stays an ordinary character: "a%3Db"
        // becomes "a=b", while "50%" and "%zz" are kept. A decoded byte is not looked at again, so
        // "%2541" gives "%41".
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

// The sign comes before the base prefix, so "-$10" is -16. A sign or prefix with nothing after it,
// such as "0x", gives 0.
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
        // Testing after each digit keeps the product far inside 64 bits however long the text is;
        // "2147483648" passes the limit at its last digit and gives 0.
        if (magnitude > limit) return 0;
    }
    auto bits = static_cast<uint32_t>(magnitude);
    // Negated as unsigned, where wrapping is defined: for "-2147483648" the bits 0x80000000 stay
    // the same and convert to the lowest int32_t.
    if (negative) bits = 0u - bits;
    return static_cast<int32_t>(bits);
}

namespace {

// Folds before hashing, so names equal under SameNameAZ share a hash; Take relies on this, as it
// compares names only within one hash.
uint64_t FoldedHash(std::string_view name) {
    uint64_t hash = 14695981039346656037ull;
    for (char c : name) hash = (hash ^ static_cast<unsigned char>(FoldAZ(c))) * 1099511628211ull;
    return hash;
}

// Section names in file order, the first of several equal ones (A-Z folded) only. Repeats are
// found by sorting hashes rather than through a set: no allocation per name, which a file of
// many thousand users feels.
class SectionNameList {
  public:
    // Names are unescaped before they are kept, so "[a%41]" and "[aa]" count as repeats. A header
    // with an empty name is left out.
    void Add(std::string_view line) {
        ParsedLine parsed = Parse(line);
        if (parsed.kind != LineKind::Section) return;
        std::string name = UnescapeSectionName(parsed.name);
        if (!name.empty()) names_.push_back(std::move(name));
    }

    // Sorting pairs of hash and index puts possible repeats side by side, still in file order. For
    // "Ana", "Luis", "ANA" the indexes 0 and 2 share a hash, 2 is marked, and the result is "Ana",
    // "Luis". The names are moved out, so call it once per list.
    std::vector<std::string> Take() {
        std::vector<std::pair<uint64_t, std::size_t>> keyed(names_.size());
        for (std::size_t i = 0; i < names_.size(); ++i) keyed[i] = {FoldedHash(names_[i]), i};
        std::sort(keyed.begin(), keyed.end());
        std::vector<bool> repeat(names_.size(), false);
        std::vector<std::size_t> firsts;  // the distinct names of one hash, by file order
        for (std::size_t group = 0, end = 0; group < keyed.size(); group = end) {
            firsts.clear();
            for (end = group; end < keyed.size() && keyed[end].first == keyed[group].first; ++end) {
                const std::size_t i = keyed[end].second;
                // Different names may share a hash, so each is compared with the distinct ones
                // already met in its group; going by the hash alone could drop a section.
                repeat[i] = std::any_of(firsts.begin(), firsts.end(), [&](std::size_t first) {
                    return SameNameAZ(names_[first], names_[i]);
                });
                if (!repeat[i]) firsts.push_back(i);
            }
        }
        std::vector<std::string> names;
        names.reserve(names_.size());
        for (std::size_t i = 0; i < names_.size(); ++i)
            if (!repeat[i]) names.push_back(std::move(names_[i]));
        return names;
    }

  private:
    std::vector<std::string> names_;
};

}  // namespace

IniFile::IniFile(std::string bytes) : text_(std::move(bytes)) {
    byteOrderMark_ = std::string_view(text_).starts_with(kByteOrderMark);
    // Left in place, the mark would stand before the first "[" and hide that section from Parse.
    if (byteOrderMark_) text_.erase(0, kByteOrderMark.size());
}

std::string IniFile::Text() const {
    return byteOrderMark_ ? std::string(kByteOrderMark) + text_ : text_;
}

// For "a\r\nb" the line at 0 has textEnd 1 and end 3. A CR alone ends no line. The end lies past
// start, which keeps the loops over the lines moving.
IniFile::Line IniFile::LineAt(std::size_t start) const {
    Line line;
    line.start = start;
    const std::size_t lf = text_.find('\n', start);
    if (lf == std::string::npos) {
        line.textEnd = line.end = text_.size();
        return line;
    }
    line.textEnd = lf > start && text_[lf - 1] == '\r' ? lf - 1 : lf;
    line.end = lf + 1;
    return line;
}

std::vector<std::string> IniFile::SectionNames() const {
    SectionNameList list;
    for (std::size_t at = 0; at < text_.size();) {
        const Line line = LineAt(at);
        list.Add(line.TextIn(text_));
        at = line.end;
    }
    return list.Take();
}

std::vector<std::string> IniSectionNames(std::string_view bytes) {
    if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
    SectionNameList list;
    while (!bytes.empty()) {
        const std::size_t lf = std::min(bytes.find('\n'), bytes.size());
        std::string_view line = bytes.substr(0, lf);
        if (line.ends_with('\r')) line.remove_suffix(1);
        list.Add(line);
        bytes.remove_prefix(std::min(lf + 1, bytes.size()));
    }
    return list.Take();
}

std::optional<IniFile::Line> IniFile::FindSection(std::string_view section) const {
    for (std::size_t at = 0; at < text_.size();) {
        const Line line = LineAt(at);
        at = line.end;
        ParsedLine parsed = Parse(line.TextIn(text_));
        if (parsed.kind != LineKind::Section) continue;
        // Most stored names escape nothing and compare without a copy.
        if (parsed.name.find('%') == std::string_view::npos
                ? SameNameAZ(parsed.name, section)
                : SameNameAZ(UnescapeSectionName(parsed.name), section))
            return line;
    }
    return std::nullopt;
}

// Gives the start of the next header or the end of the text, so blank and comment lines above that
// header count as this section's.
std::size_t IniFile::SectionEnd(const Line& header) const {
    std::size_t at = header.end;
    while (at < text_.size()) {
        const Line line = LineAt(at);
        if (Parse(line.TextIn(text_)).kind == LineKind::Section) break;
        at = line.end;
    }
    return at;
}

std::optional<IniFile::Line> IniFile::FindKey(const Line& header, std::string_view key) const {
    const std::size_t end = SectionEnd(header);
    for (std::size_t at = header.end; at < end;) {
        const Line line = LineAt(at);
        at = line.end;
        ParsedLine parsed = Parse(line.TextIn(text_));
        if (parsed.kind == LineKind::Key && SameNameAZ(parsed.name, key)) return line;
    }
    return std::nullopt;
}

std::optional<std::string> IniFile::Value(std::string_view section, std::string_view key) const {
    auto header = FindSection(section);
    if (!header) return std::nullopt;
    auto line = FindKey(*header, key);
    if (!line) return std::nullopt;
    return std::string(Parse(line->TextIn(text_)).value);
}

int32_t IniFile::IntValue(std::string_view section, std::string_view key) const {
    auto value = Value(section, key);
    return value ? ParseIniInt(*value) : 0;
}

std::size_t IniFile::InsertLine(std::size_t at, std::string_view line) {
    // The line before may be the file's last one, written without a line end.
    std::string inserted;
    if (at > 0 && text_[at - 1] != '\n') inserted = "\r\n";
    const std::size_t start = at + inserted.size();
    inserted.append(line).append("\r\n");
    text_.insert(at, inserted);
    return start;
}

void IniFile::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    auto header = FindSection(section);
    if (!header) {
        // The header is measured in the text as it is after the insertion, so the steps below
        // treat a new section like one that was there.
        header = LineAt(InsertLine(text_.size(), "[" + EscapeSectionName(section) + "]"));
    }
    if (auto line = FindKey(*header, key)) {
        const std::size_t valueStart = line->start + Parse(line->TextIn(text_)).valueStart;
        // Runs to the end of the line's text, so old trailing blanks go, while the blanks after
        // "=" and the line end stay: "Key = 5 " set to 12 becomes "Key = 12".
        text_.replace(valueStart, line->textEnd - valueStart, value);
        return;
    }
    // Starts at the header, so a section without keys gets its first one right below it. Otherwise
    // the last key line wins, and blank or comment lines before the next section stay behind the
    // new key.
    Line after = *header;
    const std::size_t end = SectionEnd(*header);
    for (std::size_t at = header->end; at < end;) {
        const Line line = LineAt(at);
        at = line.end;
        if (Parse(line.TextIn(text_)).kind == LineKind::Key) after = line;
    }
    InsertLine(after.end, std::string(key) + "=" + std::string(value));
}
