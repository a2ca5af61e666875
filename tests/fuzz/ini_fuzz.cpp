// A progress file of any bytes, read, given one user's seven values, written and read again:
// the values come back, a second identical write changes nothing, and every line that is not
// one of the user's values keeps its bytes and its place.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "fuzz_input.h"
#include "ini_file.h"

namespace {

constexpr std::array<const char*, 7> kKeys = {"NLeccion", "NAciertos",  "NErrores", "NSegundos",
                                              "NLinea",   "PosEnLinea", "NCurso"};

struct Line {
    std::string text, end;
};

std::vector<Line> SplitKeepingEnds(const std::string& text) {
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t lf = text.find('\n', start);
        if (lf == std::string::npos) {
            lines.push_back({text.substr(start), ""});
            break;
        }
        std::size_t end = lf > start && text[lf - 1] == '\r' ? lf - 1 : lf;
        lines.push_back({text.substr(start, end - start), text.substr(end, lf + 1 - end)});
        start = lf + 1;
    }
    return lines;
}

// A line the write may rewrite: "key=..." for one of the seven keys, blanks and case aside.
bool MayBeValueLine(const std::string& line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) return false;
    std::string key = line.substr(0, equals);
    while (!key.empty() && static_cast<unsigned char>(key.back()) <= 32) key.pop_back();
    std::size_t first = 0;
    while (first < key.size() && static_cast<unsigned char>(key[first]) <= 32) ++first;
    key = key.substr(first);
    for (const char* name : kKeys)
        if (SameNameAZ(key, name)) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    std::string name = input.Bytes(input.Byte() % 24);
    if (name.empty()) name = "Ana";
    std::array<int32_t, 7> values;
    for (int32_t& v : values) v = input.Int32();
    const std::string original = input.Rest();

    IniFile read(original);
    FUZZ_CHECK(read.Text() == original);
    for (std::size_t i = 0; i < kKeys.size(); ++i)
        read.SetValue(name, kKeys[i], std::to_string(values[i]));
    const std::string written = read.Text();

    IniFile again(written);
    for (std::size_t i = 0; i < kKeys.size(); ++i)
        FUZZ_CHECK(again.IntValue(name, kKeys[i]) == values[i]);
    for (std::size_t i = 0; i < kKeys.size(); ++i)
        again.SetValue(name, kKeys[i], std::to_string(values[i]));
    FUZZ_CHECK(again.Text() == written);

    // A leading byte-order mark is kept in front of whatever comes first, even a new section;
    // it is no line of its own.
    const std::string_view mark = "\xEF\xBB\xBF";
    const bool marked = std::string_view(original).starts_with(mark);
    FUZZ_CHECK(std::string_view(written).starts_with(mark) == marked);
    const std::size_t skip = marked ? mark.size() : 0;
    const std::vector<Line> before = SplitKeepingEnds(original.substr(skip));
    const std::vector<Line> after = SplitKeepingEnds(written.substr(skip));
    FUZZ_CHECK(after.size() <= before.size() + kKeys.size() + 2);
    std::size_t next = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const Line& line = before[i];
        if (MayBeValueLine(line.text)) continue;  // rewritten or kept, as the section decides
        std::size_t found = next;
        while (found < after.size() && after[found].text != line.text) ++found;
        FUZZ_CHECK(found < after.size());
        // Only the last line may gain a line end, when a line is written after it.
        FUZZ_CHECK(after[found].end == line.end || (i + 1 == before.size() && line.end.empty()));
        next = found + 1;
    }
    return 0;
}
