/*
 * Supplies the letters and words the games draw from. A player's own text is reduced to distinct
 * letters and accepted or refused as a set, from which single letters and groups are drawn. A
 * longer text is split once and its words are filed by length, so a later draw only picks an
 * index.
 */
#include "letter_sources.h"

namespace {

// Taking the byte as unsigned keeps accented Windows-1252 letters, 128 and up, from turning
// negative and being trimmed.
bool IsTrimmed(unsigned char c) { return c <= 32; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsTrimmed(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && IsTrimmed(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

unsigned char FoldAsciiLetter(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

}  // namespace

const std::string& DefaultLetterSet() {
    static const std::string set = "asdfghjklñzxcvbnmqwertyuiop";
    return set;
}

bool SameLetter(unsigned char a, unsigned char b) {
    return FoldAsciiLetter(a) == FoldAsciiLetter(b);
}

std::string DistinctLetters(std::string_view text) {
    std::string result;
    for (char c : text) {
        if (c == ' ') continue;
        bool seen = false;
        // The first spelling stays and later ones are dropped: "aAb a" gives "ab".
        for (char r : result)
            if (SameLetter(static_cast<unsigned char>(r), static_cast<unsigned char>(c))) {
                seen = true;
                break;
            }
        if (!seen) result += c;
    }
    return result;
}

LetterSetChoice ChooseLetterSet(bool useAll, std::string_view ownText) {
    if (useAll) return {DefaultLetterSet(), {}};
    std::string set = DistinctLetters(ownText);
    if (set.empty())
        return {{},
                "Si no quieres jugar con todas las letras, tendrás que escribir las que quieres "
                "usar..."};
    // Seven distinct letters are refused and eight pass; the empty set has its own message above.
    if (set.size() < 8) return {{}, "Mínimo 8 letras distintas, listillo..."};
    return {std::move(set), {}};
}

std::string RandomLetter(std::string_view set, RandomSource& random) {
    // Below returns 0 for an empty set, which would index past its end.
    if (set.empty()) return {};
    return std::string(1, set[static_cast<size_t>(random.Below(static_cast<int>(set.size())))]);
}

std::string RandomGroup(std::string_view set, int n, RandomSource& random) {
    std::string group;
    for (int i = 0; i < n; ++i) group += RandomLetter(set, random);
    return group;
}

std::vector<std::string> SplitWords(std::string_view text) {
    text = Trim(text);
    std::vector<std::string> words;
    size_t start = 0;
    while (start < text.size()) {
        // Searching from start + 1 steps over the separator that ended the last word, so the loop
        // always advances: "la casa" cuts at 2, then at 7, and Trim drops the leading space.
        size_t cut = text.find_first_of(" \r", start + 1);
        if (cut == std::string_view::npos) cut = text.size();
        const std::string_view word = Trim(text.substr(start, cut - start));
        if (!word.empty()) words.emplace_back(word);
        start = cut;
    }
    return words;
}

WordSource::WordSource(std::string_view text) {
    // Length is the index into byLength_, so words above kLongest have no slot and are dropped.
    for (std::string& word : SplitWords(text))
        if (word.size() <= kLongest) byLength_[word.size()].push_back(std::move(word));
}

std::optional<std::string> WordSource::RandomWordOfLength(int n, RandomSource& random) const {
    if (n < 1 || n > kLongest) return std::nullopt;
    const std::vector<std::string>& words = byLength_[static_cast<size_t>(n)];
    if (words.empty()) return std::nullopt;
    return words[static_cast<size_t>(random.Below(static_cast<int>(words.size())))];
}

int WordSource::CountOfLength(int n) const {
    if (n < 1 || n > kLongest) return 0;
    return static_cast<int>(byLength_[static_cast<size_t>(n)].size());
}
