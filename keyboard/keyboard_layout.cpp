/*
 * Turns the text of a layout file into tables that answer, for a Windows-1252 code, which keys,
 * strokes and finger marks it takes, and for a key, which legend it shows. Parse fills in symbols,
 * engraved signs and compositions line by line, sorts the compositions, then has Derive work out
 * the tables; a line that does not read ends it with no layout at all. A character is first traced
 * to a place, a key with a level, and its strokes, keys and marks follow from that place. Keypad
 * keys are looked up apart from the main block. Compose and DeadSign search the parsed data on
 * each call.
 */
#include "keyboard_layout.h"

#include <QChar>
#include <algorithm>
#include <charconv>
#include <sstream>

#include "cp1252.h"

namespace {

// Signs the hands picture has never marked on the two hands (the keypad still marks "*" and
// "+"); learners of the course know the picture so.
constexpr std::string_view kSignsTheHandsLeaveUnmarked = "'*+<>";

bool HasShift(Level level) { return level == Level::Shift || level == Level::ShiftAltGr; }
bool HasAltGr(Level level) { return level == Level::AltGr || level == Level::ShiftAltGr; }

// Only a letter with a capital is shown with Shift; a shifted sign lights its key alone.
bool IsCasedLetter(char32_t c) { return QChar::isUpper(c) || QChar::isLower(c); }

// Empty for 0 and for a character Windows-1252 lacks, so a legend built from it simply goes
// without that sign.
std::string Cp1252Text(char32_t c) {
    if (c == 0) return {};
    if (auto code = cp1252::Encode(c)) return std::string(1, static_cast<char>(*code));
    return {};
}

// The first key in key order wins; nullopt lets DeriveChar leave AltGr out when no key has that
// role.
std::optional<Key> KeyOfRole(KeyRole role) {
    for (int i = 0; i < kKeyCount; ++i) {
        if (PhysicalKeyOf(static_cast<Key>(i)).role == role) return static_cast<Key>(i);
    }
    return std::nullopt;
}

// A Shift is held by the hand that does not strike the key.
Key ShiftFor(Key key) {
    // Relies on the left hand's fingers coming before Thumbs in Finger: AC01, under the left
    // pinky, gets RTSH, and AC07, under the right index, gets LFSH.
    return KeyFinger(key) < Finger::Thumbs ? Key::RTSH : Key::LFSH;
}

// Adds a key once and keeps the order of first arrival, which DeriveChar later reads to choose the
// striking key.
void AddKey(std::vector<Key>& keys, Key key) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
}

// One marker holds one text, so a later text replaces the earlier one in its place. A dead key
// under the right pinky followed by a capital of the left hand needs RTSH, also under the right
// pinky: the dead sign gives way to "My".
void PutMark(std::vector<FingerMark>& marks, Marker marker, std::string text) {
    for (FingerMark& mark : marks) {
        if (mark.marker == marker) {
            mark.text = std::move(text);
            return;
        }
    }
    marks.push_back({marker, std::move(text)});
}

// Tokens of the layout file: "-", "U+00E1", "dead:FE51:U+00B4" (or "dead:FE51:-").
bool ReadHex(std::string_view text, uint32_t& value) {
    // The whole text must be hexadecimal digits: a leftover such as the "G" of "12G", an empty
    // text or a number beyond 32 bits fails.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool ReadChar(std::string_view token, char32_t& c) {
    if (token == "-") {
        c = 0;
        return true;
    }
    uint32_t value = 0;
    // U+0000 is refused so that 0 comes from "-" alone and keeps meaning "no character".
    if (!token.starts_with("U+") || !ReadHex(token.substr(2), value) || value == 0 ||
        value > 0x10FFFF)
        return false;
    c = value;
    return true;
}

// "dead:FE51:U+00B4" gives deadKeysym 0xFE51 and deadSign 0xB4 and leaves character 0, so the
// search for a plain character passes over dead keys. A keysym of 0 is refused because IsDead
// takes it for "not dead".
bool ReadSymbol(std::string_view token, KeySymbol& symbol) {
    symbol = {};
    if (!token.starts_with("dead:")) return ReadChar(token, symbol.character);
    token.remove_prefix(5);
    const auto colon = token.find(':');
    return colon != std::string_view::npos && ReadHex(token.substr(0, colon), symbol.deadKeysym) &&
           symbol.deadKeysym != 0 && ReadChar(token.substr(colon + 1), symbol.deadSign);
}

}  // namespace

// Stops at the first line that does not read and puts its number before the reason. The layout is
// built in a local object, so a caller never receives a half-filled one.
std::optional<KeyboardLayout> KeyboardLayout::Parse(std::string_view text, std::string* error) {
    KeyboardLayout layout;
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& why) -> std::optional<KeyboardLayout> {
        if (error) *error = "line " + std::to_string(number) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        // Counted before blank lines and "#" lines are skipped, so the number in an error matches
        // the line in the file.
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "layout") {
            words >> layout.name_;
            if (layout.name_.empty()) return fail("a layout without a name");
        } else if (kind == "key" || kind == "engraved") {
            std::string name;
            words >> name;
            const auto key = KeyByName(name);
            if (!key) return fail("unknown key " + name);
            std::string token;
            if (kind == "engraved") {
                if (!(words >> token) || !ReadChar(token, layout.engraved_[KeyIndex(*key)]))
                    return fail("a bad engraved sign");
                continue;
            }
            // The tokens stand in the order of Level. A line may stop early: with two tokens after
            // the key name, Plain and Shift are set and both AltGr levels stay empty.
            for (int level = 0; level < kLevelCount && words >> token; ++level) {
                if (!ReadSymbol(token, layout.symbols_[KeyIndex(*key)][level]))
                    return fail("a bad symbol " + token);
            }
        } else if (kind == "compose") {
            std::string dead, base, result;
            Composition composition{};
            if (!(words >> dead >> base >> result) || !ReadHex(dead, composition.deadKeysym) ||
                !ReadChar(base, composition.base) || !ReadChar(result, composition.result) ||
                composition.base == 0 || composition.result == 0)
                return fail("a bad composition");
            layout.compositions_.push_back(composition);
        } else {
            return fail("unknown line " + kind);
        }
    }
    if (layout.name_.empty()) return fail("no layout line");
    // Compose searches by halves and needs exactly this order; a change to this comparison has to
    // be made there too. The order also settles ties between compositions in DeriveChar.
    std::sort(layout.compositions_.begin(), layout.compositions_.end(),
              [](const Composition& a, const Composition& b) {
                  return a.deadKeysym != b.deadKeysym ? a.deadKeysym < b.deadKeysym
                                                      : a.base < b.base;
              });
    // Must come after the whole file is read and sorted: a character may need a dead key, a base
    // letter and a composition from lines far apart.
    layout.Derive();
    return layout;
}

const KeySymbol& KeyboardLayout::SymbolAt(Key key, Level level) const {
    return symbols_[KeyIndex(key)][static_cast<int>(level)];
}

std::optional<char32_t> KeyboardLayout::Compose(uint32_t deadKeysym, char32_t base) const {
    const Composition wanted{deadKeysym, base, 0};
    const auto at = std::lower_bound(compositions_.begin(), compositions_.end(), wanted,
                                     [](const Composition& a, const Composition& b) {
                                         return a.deadKeysym != b.deadKeysym
                                                    ? a.deadKeysym < b.deadKeysym
                                                    : a.base < b.base;
                                     });
    // lower_bound gives the first entry not below the wanted pair, which may be the end or another
    // pair, so both parts are compared again before the result is used.
    if (at == compositions_.end() || at->deadKeysym != deadKeysym || at->base != base)
        return std::nullopt;
    return at->result;
}

char32_t KeyboardLayout::DeadSign(uint32_t deadKeysym) const {
    const auto place = DeadKeyPlace(deadKeysym);
    return place ? SymbolAt(place->key, place->level).deadSign : 0;
}

// The lowest level first, then the key that shows the sign, then the first in key order; the
// keypad only where the main block has no place.
std::optional<KeyboardLayout::Place> KeyboardLayout::BestPlace(char32_t character) const {
    std::optional<Place> best;
    // Keypad keys lie past this bound, so a sign found only there gives nullopt. The character
    // must not be 0, the value that empty levels and dead keys hold.
    for (int i = 0; i < KeyIndex(kFirstKeypadKey); ++i) {
        for (int level = 0; level < kLevelCount; ++level) {
            if (symbols_[i][level].character != character) continue;
            const Place place{static_cast<Key>(i), static_cast<Level>(level)};
            // With keys scanned in order, an equal level does not displace an earlier key unless
            // the new key has the sign engraved and the earlier one does not.
            if (!best || place.level < best->level ||
                (place.level == best->level && engraved_[i] == character &&
                 engraved_[KeyIndex(best->key)] != character))
                best = place;
        }
    }
    return best;
}

// The lowest level wins, then the first key in key order; engraved signs play no part. The keysym
// must not be 0, which every level that is not dead holds.
std::optional<KeyboardLayout::Place> KeyboardLayout::DeadKeyPlace(uint32_t deadKeysym) const {
    std::optional<Place> best;
    for (int i = 0; i < KeyIndex(kFirstKeypadKey); ++i) {
        for (int level = 0; level < kLevelCount; ++level) {
            if (symbols_[i][level].deadKeysym != deadKeysym) continue;
            const Place place{static_cast<Key>(i), static_cast<Level>(level)};
            if (!best || place.level < best->level) best = place;
        }
    }
    return best;
}

void KeyboardLayout::Derive() {
    // Starting at 1 leaves the entries of code 0 empty. The counter is an int because an unsigned
    // char could never reach 256 and the loop would not end.
    for (int ch = 1; ch < 256; ++ch) DeriveChar(static_cast<unsigned char>(ch));
    for (int i = 0; i < kKeyCount; ++i) DeriveLegend(static_cast<Key>(i));
}

// Tries the sources in turn: the modifier codes, the keypad, a direct place in the main block, a
// composition, and last a dead key's own sign. The keypad's find is kept beside what the main
// block gives; each later step runs only if no place was found before it.
void KeyboardLayout::DeriveChar(unsigned char ch) {
    std::vector<Key>& keys = keys_[ch];
    std::vector<FingerMark>& marks = marks_[ch];
    const char32_t character = cp1252::Decode(ch);
    const std::string itself(1, static_cast<char>(ch));

    // The control codes of the modifier keys themselves.
    const KeyRole roles[] = {KeyRole::Shift, KeyRole::Control, KeyRole::Alt, KeyRole::CapsLock};
    const unsigned char roleCodes[] = {16, 17, 18, 20};
    // Codes and roles pair up by position. Code 18 gathers LALT and RALT, as AltGr counts as Alt
    // here. The early return leaves these codes without marks, strokes or a striking key.
    for (int r = 0; r < 4; ++r) {
        if (ch != roleCodes[r]) continue;
        for (int i = 0; i < kKeyCount; ++i) {
            const KeyRole role = PhysicalKeyOf(static_cast<Key>(i)).role;
            if (role == roles[r] || (roles[r] == KeyRole::Alt && role == KeyRole::AltGr))
                keys.push_back(static_cast<Key>(i));
        }
        return;
    }

    // The loop ends once keys holds something, so at most one keypad key is taken, and it stands
    // first in keys.
    for (int i = KeyIndex(kFirstKeypadKey); i < kKeyCount && keys.empty(); ++i) {
        for (const KeySymbol& symbol : symbols_[i]) {
            if (symbol.character != character) continue;
            keys.push_back(static_cast<Key>(i));
            marks.push_back({MarkerOf(static_cast<Key>(i)), itself});
            break;
        }
    }

    std::optional<Place> struck = BestPlace(character);
    std::optional<Place> dead;
    bool deadSignAlone = false;
    if (!struck) {
        // A composed letter: the dead key on its lowest level, then the letter.
        for (const Composition& composition : compositions_) {
            if (composition.result != character) continue;
            const auto deadPlace = DeadKeyPlace(composition.deadKeysym);
            const auto basePlace = BestPlace(composition.base);
            if (!deadPlace || !basePlace) continue;
            // The dead key's level weighs first, then the base's; on a tie the earlier composition
            // stays. Reading struck here is sound because it is set together with dead. For "á"
            // made of a plain dead acute and a plain "a", the pair is (Plain, Plain), which
            // nothing can beat.
            if (!dead || std::pair(deadPlace->level, basePlace->level) <
                             std::pair(dead->level, struck->level)) {
                dead = deadPlace;
                struck = basePlace;
            }
        }
    }
    if (!struck) {
        // A dead key's own sign is its key alone.
        for (int i = 0; i < KeyIndex(kFirstKeypadKey) && !struck; ++i) {
            for (int level = 0; level < kLevelCount; ++level) {
                if (symbols_[i][level].IsDead() && symbols_[i][level].deadSign == character) {
                    struck = Place{static_cast<Key>(i), static_cast<Level>(level)};
                    deadSignAlone = true;
                    break;
                }
            }
        }
    }
    if (!struck) return;

    const bool control = ch < 32;
    std::vector<Key> shifts;
    if (dead && HasShift(dead->level)) shifts.push_back(ShiftFor(dead->key));
    // The test is on the composed character, so "Á" shows the Shift of its base "A". A shifted
    // sign such as "!" shows no Shift key here, though its stroke still carries the Shift level.
    if (HasShift(struck->level) && !deadSignAlone && IsCasedLetter(character))
        shifts.push_back(ShiftFor(struck->key));
    const bool altGr =
        HasAltGr(struck->level) || (dead && HasAltGr(dead->level));

    if (dead) strokes_[ch].push_back(*dead);
    strokes_[ch].push_back(*struck);
    // The space after the dead key brings out its own sign instead of a composed letter.
    if (deadSignAlone) strokes_[ch].push_back({Key::SPCE, Level::Plain});

    // No check for a duplicate is needed: keys holds at most a keypad key by now, and a struck key
    // is never one.
    keys.push_back(struck->key);
    if (dead) AddKey(keys, dead->key);
    for (Key shift : shifts) AddKey(keys, shift);
    const auto altGrKey = KeyOfRole(KeyRole::AltGr);
    if (altGr && altGrKey) AddKey(keys, *altGrKey);

    // Control codes have no sign to print on a finger, and a dead sign typed alone also leaves its
    // finger unmarked.
    if (!control && !deadSignAlone &&
        kSignsTheHandsLeaveUnmarked.find(static_cast<char>(ch)) == std::string_view::npos)
        PutMark(marks, MarkerOf(struck->key), ch == ' ' ? "sp" : itself);
    if (dead) PutMark(marks, MarkerOf(dead->key), Cp1252Text(SymbolAt(dead->key, dead->level).deadSign));
    for (Key shift : shifts) PutMark(marks, MarkerOf(shift), "My");
    if (altGr && altGrKey) PutMark(marks, MarkerOf(*altGrKey), "Gr");

    std::optional<Key> keypad;
    // The keypad key comes first in keys but is only remembered, so a digit on both blocks gets
    // its main-block key. The struck key precedes the dead key, and stopping at it keeps the dead
    // key from being chosen.
    for (Key key : keys) {
        if (IsModifier(key)) continue;
        if (!IsKeypadKey(key)) {
            striking_[ch] = key;
            break;
        }
        if (!keypad) keypad = key;
    }
    if (!striking_[ch]) striking_[ch] = keypad;
}

// Keys with a fixed legend copy it; the rest take their signs from the layout, a dead key showing
// its dead sign.
void KeyboardLayout::DeriveLegend(Key key) {
    const PhysicalKey& physical = PhysicalKeyOf(key);
    std::string& legend = legends_[KeyIndex(key)];
    legendPx_[KeyIndex(key)] = physical.legendPx;
    if (physical.fixedLegend) {
        legend = physical.fixedLegend;
        return;
    }
    auto sign = [&](Level level) {
        const KeySymbol& symbol = SymbolAt(key, level);
        return Cp1252Text(symbol.IsDead() ? symbol.deadSign : symbol.character);
    };
    const std::string plain = sign(Level::Plain), shifted = sign(Level::Shift);
    const std::string engraved = Cp1252Text(engraved_[KeyIndex(key)]);
    const char32_t plainChar = SymbolAt(key, Level::Plain).character;
    // The Shift level must be the capital of the plain letter; a key that pairs a letter with some
    // other sign shows both, one above the other.
    const bool letter = IsCasedLetter(plainChar) &&
                        SymbolAt(key, Level::Shift).character == QChar::toUpper(plainChar);
    if (letter) {
        // Plain "e", Shift "E" and engraved "€" give "E", a CR, four spaces and "€" in the key's
        // usual size; without the engraved sign, "E" stands alone at 16 pixels.
        legend = engraved.empty() ? shifted : shifted + "\r    " + engraved;
        if (engraved.empty()) legendPx_[KeyIndex(key)] = 16;
        return;
    }
    // Plain "2", Shift "\"" and engraved "@" give the quote above and "2  @" below.
    legend = shifted + "\r" + plain + (engraved.empty() ? "" : "  " + engraved);
}
