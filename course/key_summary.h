#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "keyboard_layout.h"
#include "key_stats.h"

// The judged keys of KeyStats gathered onto the keys of a keyboard layout and the fingers that
// strike them.

struct KeyErrors {
    Key key;
    std::string name;  // Windows-1252: the character the key was asked for most, in capitals
    int32_t judged = 0;
    int32_t misses = 0;
    int Percent() const { return judged > 0 ? misses * 100 / judged : 0; }
};

// Every key that was asked for at least once, in key order.
std::vector<KeyErrors> ErrorsPerKey(const KeyStats& stats, const KeyboardLayout& layout);
// The keys with misses, the highest error rate first (more misses first on a tie), at most count.
std::vector<KeyErrors> WeakestKeys(const KeyStats& stats, const KeyboardLayout& layout,
                                   int count);
// The colour scale's step for the key's error rate: the palest for a key that never failed, the
// darkest for one that failed at least every third time.
Rgb ErrorTint(int percent);
// "Ñ: 4 errores de 20 (20 %)", "P: 1 error de 2 (50 %)"
std::string WeakKeyLine(const KeyErrors& errors);

// The finger whose keys took longest to reach on average; none before any key was timed.
std::optional<Finger> SlowestFinger(const KeyStats& stats, const KeyboardLayout& layout);
// How a character is named to the learner: "Ñ", "Espacio", "TAB".
std::string CharacterTitle(unsigned char ch);
// "Siguiente: Ñ, meñique derecho"; empty for no character.
std::string NextKeyText(const KeyboardLayout& layout, unsigned char ch);
// "meñique derecho", "pulgares" ...
std::string FingerName(Finger finger);

// The characters whose keys failed most, in lower case, the weakest first: what a drill trains.
std::string WeakCharacters(const KeyStats& stats, int count);
// Upper-case form of a Windows-1252 letter; other characters stay as they are.
unsigned char UpperCp1252(unsigned char ch);
unsigned char LowerCp1252(unsigned char ch);
bool IsLetterCp1252(unsigned char ch);

// Each run of letters of a Windows-1252 text, in order: its words, as the course counts them.
template <typename Visit>
void ForEachLetterRun(std::string_view text, Visit visit) {
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && !IsLetterCp1252(static_cast<unsigned char>(text[i]))) ++i;
        const std::size_t start = i;
        while (i < text.size() && IsLetterCp1252(static_cast<unsigned char>(text[i]))) ++i;
        if (i > start) visit(text.substr(start, i - start));
    }
}
