#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "physical_keys.h"

// One keyboard layout (Spain's "es", Latin America's "latam"): what each physical key types on
// each level, its dead keys and their compositions, read from a layout file made from the XKB
// keymaps by tools/generate-keyboard-layouts. Every answer per Windows-1252 character is worked
// out once, when the layout is built, so the key path only indexes tables.

enum class Level : uint8_t { Plain, Shift, AltGr, ShiftAltGr };
inline constexpr int kLevelCount = 4;

// What one level of a key gives: a character, a dead key, or nothing.
struct KeySymbol {
    char32_t character = 0;
    uint32_t deadKeysym = 0;  // an XKB dead keysym (dead_acute is 0xFE51)
    char32_t deadSign = 0;    // the sign the dead key types before a character it does not take
    bool IsDead() const { return deadKeysym != 0; }
    friend bool operator==(const KeySymbol&, const KeySymbol&) = default;
};

// A key pressed on a level: what a learner (or a test) presses to type a character.
struct KeyStroke {
    Key key;
    Level level;
    friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};

struct FingerMark {
    Marker marker;
    std::string text;  // Windows-1252
    friend bool operator==(const FingerMark&, const FingerMark&) = default;
};

class KeyboardLayout {
  public:
    // The text of a layout file; nullopt, with the reason in error, when it does not read.
    static std::optional<KeyboardLayout> Parse(std::string_view text, std::string* error = nullptr);

    // The XKB layout name, "es" or "latam".
    const std::string& Name() const { return name_; }
    const KeySymbol& SymbolAt(Key key, Level level) const;

    // The keys the character needs: the keypad key, then the key struck, then the dead key
    // pressed first, the Shift and AltGr held. Empty for 0 and for what the layout cannot type.
    const std::vector<Key>& KeysForChar(unsigned char ch) const { return keys_[ch]; }
    // The marks of the hands window: the keypad mark, the struck finger's, then the dead key's,
    // Shift's ("My") and AltGr's ("Gr"); a later mark on the same marker takes over its text.
    const std::vector<FingerMark>& FingerMarksForChar(unsigned char ch) const { return marks_[ch]; }
    // The key that types the character, without its Shift, AltGr or dead key; the keypad's only
    // where the main block has none.
    std::optional<Key> StrikingKey(unsigned char ch) const { return striking_[ch]; }
    bool CanType(unsigned char ch) const { return !keys_[ch].empty(); }
    // In the order pressed: a dead key, then the key that types the character (the space after
    // a dead key whose own sign is wanted). Empty for what only the keypad types.
    const std::vector<KeyStroke>& StrokesForChar(unsigned char ch) const { return strokes_[ch]; }

    // Windows-1252, a CR between the Shift sign above and the plain sign (and the AltGr sign
    // engraved beside it) below; a letter key shows its capital alone.
    const std::string& Legend(Key key) const { return legends_[KeyIndex(key)]; }
    // Pixels of the legend's font: a capital alone is drawn larger.
    int LegendPx(Key key) const { return legendPx_[KeyIndex(key)]; }

    // The character a dead key followed by base types, if they combine.
    std::optional<char32_t> Compose(uint32_t deadKeysym, char32_t base) const;
    // The dead key's own sign; 0 for a keysym that is no dead key of this layout.
    char32_t DeadSign(uint32_t deadKeysym) const;

  private:
    struct Composition {
        uint32_t deadKeysym;
        char32_t base, result;
    };
    using Place = KeyStroke;
    void Derive();
    void DeriveChar(unsigned char ch);
    void DeriveLegend(Key key);
    std::optional<Place> BestPlace(char32_t character) const;
    std::optional<Place> DeadKeyPlace(uint32_t deadKeysym) const;

    std::string name_;
    std::array<std::array<KeySymbol, kLevelCount>, kKeyCount> symbols_{};
    std::array<char32_t, kKeyCount> engraved_{};
    std::vector<Composition> compositions_;  // sorted by dead key, then base
    std::array<std::vector<Key>, 256> keys_;
    std::array<std::vector<FingerMark>, 256> marks_;
    std::array<std::vector<KeyStroke>, 256> strokes_;
    std::array<std::optional<Key>, 256> striking_{};
    std::array<std::string, kKeyCount> legends_;
    std::array<int, kKeyCount> legendPx_{};
};
