/*
 * Describes the physical keyboard, the same for every layout: where each key lies, which finger
 * strikes it, its role and any fixed legend, with lookups between keys, names, fingers, colours
 * and markers. The builder functions fill one constant table at compile time, leaving the legend
 * null where the layout supplies it. Lookups use the number of a Key, Finger or Marker as an index
 * or compute with it, so the order of those enums and of the tables here must change together.
 */
#include "physical_keys.h"

#include <array>

namespace {

// The side of an ordinary key. Neighbours start 36 apart, which leaves a gap of 3: TLDE covers 8
// to 41 and AE01 starts at 44. Between the two hands the gap is 11, as from AE05, ending at 221,
// to AE06 at 232.
constexpr int kKey = 33;
using F = Finger;
using R = KeyRole;

// A key whose legend the layout gives.
constexpr PhysicalKey Typing(Key key, int x, int y, Finger finger, bool home = false) {
    // The null legend is what makes DeriveLegend ask the layout for the signs; the 13 is the font
    // size it starts from and raises for a capital alone.
    return {key, {x, y, kKey, kKey}, finger, home, R::Typing, nullptr, 13, true};
}

// A key with a legend of its own, the same on every layout.
constexpr PhysicalKey Fixed(Key key, int x, int y, Finger finger, const char* legend,
                            int px = 13, int width = kKey, int height = kKey, bool bold = true,
                            KeyRole role = R::Typing, bool home = false) {
    // The role stays Typing unless given, so Tab, Intro and the space bar do not count as
    // modifiers.
    return {key, {x, y, width, height}, finger, home, role, legend, px, bold};
}

constexpr PhysicalKey Modifier(Key key, int x, int y, Finger finger, const char* legend,
                               int width, KeyRole role) {
    return Fixed(key, x, y, finger, legend, 13, width, kKey, true, role);
}

constexpr PhysicalKey Pad(Key key, int x, int y, Finger finger, const char* legend,
                          int px = 16, int width = kKey, int height = kKey, bool bold = true) {
    // KP5 is the keypad's one home key, as AC04 and AC07 are in the main block.
    return Fixed(key, x, y, finger, legend, px, width, height, bold, R::Typing, key == Key::KP5);
}

// Entries stand in the order of Key, since PhysicalKeyOf indexes by it. From NMLK on, x starts
// again at 8: the keypad is measured from an origin of its own, and its places overlap those of
// the main block when read as one picture. A side of 69 is two keys and the gap between them, 33 +
// 3 + 33, as for KPAD in height and KP0 in width. Keypad keys must belong to the thumbs or the
// right hand, because MarkerOf counts their markers from Thumbs.
constexpr PhysicalKey kKeys[kKeyCount] = {
    Typing(Key::TLDE, 8, 8, F::LeftPinky),
    Typing(Key::AE01, 44, 8, F::LeftPinky),
    Typing(Key::AE02, 80, 8, F::LeftRing),
    Typing(Key::AE03, 116, 8, F::LeftMiddle),
    Typing(Key::AE04, 152, 8, F::LeftIndex),
    Typing(Key::AE05, 188, 8, F::LeftIndex),
    Typing(Key::AE06, 232, 8, F::RightIndex),
    Typing(Key::AE07, 268, 8, F::RightIndex),
    Typing(Key::AE08, 304, 8, F::RightMiddle),
    Typing(Key::AE09, 340, 8, F::RightRing),
    Typing(Key::AE10, 376, 8, F::RightPinky),
    Typing(Key::AE11, 412, 8, F::RightPinky),
    Typing(Key::AE12, 448, 8, F::RightPinky),
    Fixed(Key::BKSP, 484, 8, F::RightPinky, "Borrar", 13, 66),
    Fixed(Key::TAB, 8, 44, F::LeftPinky, "Tab.", 13, 49),
    Typing(Key::AD01, 60, 44, F::LeftPinky),
    Typing(Key::AD02, 96, 44, F::LeftRing),
    Typing(Key::AD03, 132, 44, F::LeftMiddle),
    Typing(Key::AD04, 168, 44, F::LeftIndex),
    Typing(Key::AD05, 204, 44, F::LeftIndex),
    Typing(Key::AD06, 248, 44, F::RightIndex),
    Typing(Key::AD07, 284, 44, F::RightIndex),
    Typing(Key::AD08, 320, 44, F::RightMiddle),
    Typing(Key::AD09, 356, 44, F::RightRing),
    Typing(Key::AD10, 392, 44, F::RightPinky),
    Typing(Key::AD11, 428, 44, F::RightPinky),
    Typing(Key::AD12, 464, 44, F::RightPinky),
    Fixed(Key::RTRN, 500, 44, F::RightPinky, "Intro", 13, 49),
    Fixed(Key::CAPS, 8, 80, F::LeftPinky, "Bloq\rMayús", 13, 61, kKey, true, R::CapsLock),
    Typing(Key::AC01, 72, 80, F::LeftPinky),
    Typing(Key::AC02, 108, 80, F::LeftRing),
    Typing(Key::AC03, 144, 80, F::LeftMiddle),
    Typing(Key::AC04, 180, 80, F::LeftIndex, true),
    Typing(Key::AC05, 216, 80, F::LeftIndex),
    Typing(Key::AC06, 260, 80, F::RightIndex),
    Typing(Key::AC07, 296, 80, F::RightIndex, true),
    Typing(Key::AC08, 332, 80, F::RightMiddle),
    Typing(Key::AC09, 368, 80, F::RightRing),
    Typing(Key::AC10, 404, 80, F::RightPinky),
    Typing(Key::AC11, 440, 80, F::RightPinky),
    Typing(Key::BKSL, 476, 80, F::RightPinky),
    Modifier(Key::LFSH, 8, 116, F::LeftPinky, "May", 45, R::Shift),
    Typing(Key::LSGT, 56, 116, F::LeftPinky),
    Typing(Key::AB01, 92, 116, F::LeftPinky),
    Typing(Key::AB02, 128, 116, F::LeftRing),
    Typing(Key::AB03, 164, 116, F::LeftMiddle),
    Typing(Key::AB04, 200, 116, F::LeftIndex),
    Typing(Key::AB05, 236, 116, F::LeftIndex),
    Typing(Key::AB06, 280, 116, F::RightIndex),
    Typing(Key::AB07, 316, 116, F::RightIndex),
    Typing(Key::AB08, 352, 116, F::RightMiddle),
    Typing(Key::AB09, 388, 116, F::RightRing),
    Typing(Key::AB10, 424, 116, F::RightPinky),
    Modifier(Key::RTSH, 460, 116, F::RightPinky, "May", 89, R::Shift),
    Modifier(Key::LCTL, 8, 152, F::LeftPinky, "Ctrl", 45, R::Control),
    Modifier(Key::LALT, 56, 152, F::LeftPinky, "Alt", 45, R::Alt),
    Fixed(Key::SPCE, 104, 152, F::Thumbs, "Espacio", 13, 345),
    Modifier(Key::RALT, 452, 152, F::RightPinky, "Alt", 45, R::AltGr),
    Modifier(Key::RCTL, 500, 152, F::RightPinky, "Ctrl", 45, R::Control),
    Fixed(Key::NMLK, 8, 8, F::RightIndex, "Bloq Num", 11, kKey, kKey, false, R::NumLock),
    Pad(Key::KPDV, 44, 8, F::RightMiddle, "/"),
    Pad(Key::KPMU, 80, 8, F::RightRing, "*", 21),
    Pad(Key::KPSU, 116, 8, F::RightPinky, "_"),
    Pad(Key::KP7, 8, 44, F::RightIndex, "7"),
    Pad(Key::KP8, 44, 44, F::RightMiddle, "8"),
    Pad(Key::KP9, 80, 44, F::RightRing, "9"),
    Pad(Key::KPAD, 116, 44, F::RightPinky, "+", 16, kKey, 69),
    Pad(Key::KP4, 8, 80, F::RightIndex, "4"),
    Pad(Key::KP5, 44, 80, F::RightMiddle, "5"),
    Pad(Key::KP6, 80, 80, F::RightRing, "6"),
    Pad(Key::KP1, 8, 116, F::RightIndex, "1"),
    Pad(Key::KP2, 44, 116, F::RightMiddle, "2"),
    Pad(Key::KP3, 80, 116, F::RightRing, "3"),
    Pad(Key::KPEN, 116, 116, F::RightPinky, "Intro", 13, kKey, 69, false),
    Pad(Key::KP0, 8, 152, F::Thumbs, "0", 16, 69),
    Pad(Key::KPDL, 80, 152, F::RightRing, "·", 13),
};

// Runs at compile time through the assertion below, so an entry out of its place stops the build
// instead of giving a key its neighbour's finger and position.
constexpr bool InKeyOrder() {
    for (int i = 0; i < kKeyCount; ++i) {
        if (KeyIndex(kKeys[i].key) != i) return false;
    }
    return true;
}
static_assert(InKeyOrder(), "the physical keys must follow the order of Key");

// Must follow the order of Key as well: the assertion above looks at kKeys alone, and a name out
// of place would send a layout file's symbols to the wrong key.
constexpr const char* kNames[kKeyCount] = {
    "<TLDE>", "<AE01>", "<AE02>", "<AE03>", "<AE04>", "<AE05>", "<AE06>", "<AE07>", "<AE08>",
    "<AE09>", "<AE10>", "<AE11>", "<AE12>", "<BKSP>", "<TAB>",  "<AD01>", "<AD02>", "<AD03>",
    "<AD04>", "<AD05>", "<AD06>", "<AD07>", "<AD08>", "<AD09>", "<AD10>", "<AD11>", "<AD12>",
    "<RTRN>", "<CAPS>", "<AC01>", "<AC02>", "<AC03>", "<AC04>", "<AC05>", "<AC06>", "<AC07>",
    "<AC08>", "<AC09>", "<AC10>", "<AC11>", "<BKSL>", "<LFSH>", "<LSGT>", "<AB01>", "<AB02>",
    "<AB03>", "<AB04>", "<AB05>", "<AB06>", "<AB07>", "<AB08>", "<AB09>", "<AB10>", "<RTSH>",
    "<LCTL>", "<LALT>", "<SPCE>", "<RALT>", "<RCTL>", "<NMLK>", "<KPDV>", "<KPMU>", "<KPSU>",
    "<KP7>",  "<KP8>",  "<KP9>",  "<KPAD>", "<KP4>",  "<KP5>",  "<KP6>",  "<KP1>",  "<KP2>",
    "<KP3>",  "<KPEN>", "<KP0>",  "<KPDL>",
};

}  // namespace

const char* KeyName(Key key) { return kNames[KeyIndex(key)]; }

// The match is exact, angle brackets included: "<AE01>" is found, while "AE01" gives nullopt,
// which Parse reports as an unknown key.
std::optional<Key> KeyByName(std::string_view name) {
    for (int i = 0; i < kKeyCount; ++i) {
        if (name == kNames[i]) return static_cast<Key>(i);
    }
    return std::nullopt;
}

const PhysicalKey& PhysicalKeyOf(Key key) { return kKeys[KeyIndex(key)]; }

// Caps Lock and Num Lock have roles but are not held down with another key, and they give false.
// DeriveChar uses this to pass over held keys when it looks for the one that strikes.
bool IsModifier(Key key) {
    switch (PhysicalKeyOf(key).role) {
        case R::Shift:
        case R::Control:
        case R::Alt:
        case R::AltGr:
            return true;
        default:
            return false;
    }
}

// The same finger of either hand shares a colour; a value that is none of the nine cases gets the
// neutral one.
Rgb FingerColour(Finger finger) {
    switch (finger) {
        case Finger::LeftPinky:
        case Finger::RightPinky:
            return kPinkyColour;
        case Finger::LeftRing:
        case Finger::RightRing:
            return kRingColour;
        case Finger::LeftMiddle:
        case Finger::RightMiddle:
            return kMiddleColour;
        case Finger::LeftIndex:
        case Finger::RightIndex:
            return kIndexColour;
        case Finger::Thumbs:
            return kThumbColour;
    }
    return kNeutralColour;
}

// Undoes MarkerOf. Main-block markers count from 0 and fingers from 1, hence the 1 added; keypad
// markers begin at Shape5N, which stands for Thumbs, so Shape6N, one further on, gives the finger
// just after Thumbs.
Finger MarkerFinger(Marker marker) {
    const int index = MarkerIndex(marker);
    return IsKeypadMarker(marker)
               ? static_cast<Finger>(index - MarkerIndex(Marker::Shape5N) + int(Finger::Thumbs))
               : static_cast<Finger>(index + 1);
}

const char* MarkerName(Marker marker) {
    // Indexed by marker, so the names must keep the order of Marker, the keypad's five at the end.
    static constexpr const char* kMarkerNames[kMarkerCount] = {
        "Shape1", "Shape2", "Shape3",  "Shape4",  "Shape5",  "Shape6",  "Shape7",
        "Shape8", "Shape9", "Shape5N", "Shape6N", "Shape7N", "Shape8N", "Shape9N",
    };
    return kMarkerNames[MarkerIndex(marker)];
}

// The same finger has one marker on the main block and another on the keypad, so a character typed
// on both can be marked in both places. A keypad key under the thumbs, as KP0, gets Shape5N, and
// the fingers after Thumbs get the markers that follow it.
Marker MarkerOf(Key key) {
    const int finger = static_cast<int>(KeyFinger(key));
    return IsKeypadKey(key) ? static_cast<Marker>(MarkerIndex(Marker::Shape5N) + finger -
                                                  int(Finger::Thumbs))
                            : static_cast<Marker>(finger - 1);
}
