#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The keys of the ISO keyboard both shipped layouts are drawn on, and what no keymap says about
// them: where the keyboard window draws each, which finger strikes it, which carry the home-row
// bump. The characters of each key come from a KeyboardLayout.

// The value is also the number of the finger's marker in the hands window.
enum class Finger : uint8_t {
    LeftPinky = 1,
    LeftRing,
    LeftMiddle,
    LeftIndex,
    Thumbs,
    RightIndex,
    RightMiddle,
    RightRing,
    RightPinky
};

// Named by their XKB key names: the main block row by row, then the numeric keypad.
enum class Key : uint8_t {
    TLDE, AE01, AE02, AE03, AE04, AE05, AE06, AE07, AE08, AE09, AE10, AE11, AE12, BKSP,
    TAB, AD01, AD02, AD03, AD04, AD05, AD06, AD07, AD08, AD09, AD10, AD11, AD12, RTRN,
    CAPS, AC01, AC02, AC03, AC04, AC05, AC06, AC07, AC08, AC09, AC10, AC11, BKSL,
    LFSH, LSGT, AB01, AB02, AB03, AB04, AB05, AB06, AB07, AB08, AB09, AB10, RTSH,
    LCTL, LALT, SPCE, RALT, RCTL,
    // Numeric keypad.
    NMLK, KPDV, KPMU, KPSU, KP7, KP8, KP9, KPAD, KP4, KP5, KP6, KP1, KP2, KP3, KPEN, KP0, KPDL,
};

inline constexpr int kKeyCount = static_cast<int>(Key::KPDL) + 1;
inline constexpr Key kFirstKeypadKey = Key::NMLK;

constexpr int KeyIndex(Key key) { return static_cast<int>(key); }
constexpr bool IsKeypadKey(Key key) { return key >= kFirstKeypadKey; }
// "<AE01>"
const char* KeyName(Key key);
std::optional<Key> KeyByName(std::string_view name);

// What a key does besides typing: the statistics leave modifiers out, and the control codes of
// Shift, Control, Alt and Caps Lock light the keys of their role.
enum class KeyRole : uint8_t { Typing, Shift, Control, Alt, AltGr, CapsLock, NumLock };

struct Box {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const Box&, const Box&) = default;
};

struct PhysicalKey {
    Key key;
    Box box;  // inside the keyboard window's panel of its block
    Finger finger;
    bool homeMark;
    KeyRole role;
    // Windows-1252; a CR starts the second line. Null where the layout's characters are shown.
    const char* fixedLegend;
    int legendPx;
    bool legendBold;
};

const PhysicalKey& PhysicalKeyOf(Key key);
inline Finger KeyFinger(Key key) { return PhysicalKeyOf(key).finger; }
bool IsModifier(Key key);

// The Enter key is an inverted L: its box is the wide upper part, this the tall part under it.
inline constexpr Box kEnterLowerPart{512, 44, 37, 69};

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(Rgb, Rgb) = default;
};

inline constexpr Rgb kPinkyColour{198, 223, 198};
inline constexpr Rgb kRingColour{165, 203, 247};
inline constexpr Rgb kMiddleColour{245, 201, 108};
inline constexpr Rgb kIndexColour{199, 182, 211};
inline constexpr Rgb kThumbColour{244, 174, 180};
// Keys and markers when finger colours are off.
inline constexpr Rgb kNeutralColour{222, 231, 247};
// The keys the next character needs.
inline constexpr Rgb kHighlightColour{0, 255, 255};
// Every key while the keyboard has just been shown.
inline constexpr Rgb kIdleColour{192, 192, 192};

Rgb FingerColour(Finger finger);

// The finger markers of the hands window: one per finger over the two hands, and a second set
// over the right hand alone for the numeric keypad.
enum class Marker : uint8_t {
    Shape1, Shape2, Shape3, Shape4, Shape5, Shape6, Shape7, Shape8, Shape9,
    Shape5N, Shape6N, Shape7N, Shape8N, Shape9N,
};

inline constexpr int kMarkerCount = static_cast<int>(Marker::Shape9N) + 1;

constexpr int MarkerIndex(Marker marker) { return static_cast<int>(marker); }
constexpr bool IsKeypadMarker(Marker marker) { return marker >= Marker::Shape5N; }
Finger MarkerFinger(Marker marker);
const char* MarkerName(Marker marker);
// The marker over the finger that strikes key, on the picture of its block.
Marker MarkerOf(Key key);
