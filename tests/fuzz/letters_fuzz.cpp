// The games' letters and words from a player's own text of any bytes: the distinct letters are
// each there once (a to z in either case count as one), in order of first appearance, with no
// space; the words hold every printable character of the text in order and begin and end with
// one; and the word source counts the words of each length.
#include <cstdio>
#include <cstdlib>
#include <map>

#include "fuzz_input.h"
#include "letter_sources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    const std::string letters = DistinctLetters(text);
    FUZZ_CHECK(letters.find(' ') == std::string::npos);
    for (std::size_t i = 0; i < letters.size(); ++i)
        for (std::size_t j = i + 1; j < letters.size(); ++j)
            FUZZ_CHECK(!SameLetter(letters[i], letters[j]));
    // Each character of the text is its letter's first appearance or one already kept.
    std::size_t next = 0;
    for (char c : text) {
        if (c == ' ') continue;
        bool kept = false;
        for (std::size_t i = 0; i < next; ++i) kept = kept || SameLetter(letters[i], c);
        if (kept) continue;
        FUZZ_CHECK(next < letters.size() && letters[next] == c);
        ++next;
    }
    FUZZ_CHECK(next == letters.size());

    const std::vector<std::string> words = SplitWords(text);
    auto printable = [](std::string_view from) {
        std::string kept;
        for (char c : from)
            if (static_cast<unsigned char>(c) > 32) kept += c;
        return kept;
    };
    std::string joined;
    std::map<std::size_t, int> byLength;
    for (const std::string& word : words) {
        FUZZ_CHECK(!word.empty());
        FUZZ_CHECK(word.find_first_of(" \r") == std::string::npos);
        FUZZ_CHECK(static_cast<unsigned char>(word.front()) > 32);
        FUZZ_CHECK(static_cast<unsigned char>(word.back()) > 32);
        joined += word;
        ++byLength[word.size()];
    }
    FUZZ_CHECK(printable(joined) == printable(text));

    const WordSource source(text);
    for (int n = 1; n <= 64; ++n) FUZZ_CHECK(source.CountOfLength(n) == byLength[n]);
    return 0;
}
