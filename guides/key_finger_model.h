#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Which key of the Spanish keyboard gives each Windows-1252 character, which finger presses it,
// and the colours that mark the fingers. The code 0 stands for no character.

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

// The keys of the on-screen keyboard, named after the shapes that draw them: the main block row
// by row, then the numeric keypad.
enum class Key : uint8_t {
    Shapeprimera,
    Shape1,
    Shape2,
    Shape3,
    Shape4,
    Shape5,
    Shape6,
    Shape7,
    Shape8,
    Shape9,
    Shape0,
    ShapeInterCerrar,
    ShapeInterAbrir,
    ShapeBorrar,
    ShapeTab,
    Shapeq,
    Shapew,
    Shapee,
    Shaper,
    Shapet,
    Shapey,
    Shapeu,
    Shapei,
    Shapeo,
    Shapep,
    Shapeelevado,
    Shapeasterisco,
    Shapeintro1,
    Shapeintro2,
    ShapeBloq,
    Shapea,
    Shapes,
    Shaped,
    Shapef,
    Shapeg,
    Shapeh,
    Shapej,
    Shapek,
    Shapel,
    Shapeenie,
    Shapedieresis,
    Shapecierrallave,
    Shapemayizq,
    Shapemayor,
    Shapez,
    Shapex,
    Shapec,
    Shapev,
    Shapeb,
    Shapen,
    Shapem,
    Shapepuntoycoma,
    Shapedospuntos,
    Shapeguion,
    Shapemayder,
    Shapectrlizq,
    Shapealtizq,
    Shapeespacio,
    Shapealtder,
    Shapectrlder,
    // Numeric keypad.
    ShapeBloqNum,
    ShapeDivN,
    ShapeAsteriscoN,
    ShapeMenosN,
    Shape7N,
    Shape8N,
    Shape9N,
    ShapeMasN,
    Shape4N,
    Shape5N,
    Shape6N,
    Shape1N,
    Shape2N,
    Shape3N,
    ShapeIntroN,
    Shape0N,
    ShapePuntoN,
};

inline constexpr int kKeyCount = static_cast<int>(Key::ShapePuntoN) + 1;
inline constexpr Key kFirstKeypadKey = Key::ShapeBloqNum;

constexpr int KeyIndex(Key key) { return static_cast<int>(key); }
constexpr bool IsKeypadKey(Key key) { return key >= kFirstKeypadKey; }
const char* KeyName(Key key);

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

Finger KeyFinger(Key key);
Rgb FingerColour(Finger finger);

// The keys of both blocks that the character needs, its Shift, AltGr and dead key included:
// the keypad key first, then the main block's keys, then the modifiers.
std::vector<Key> KeysForChar(unsigned char ch);

// The finger markers of the hands window: one per finger over the two hands, and a second set
// over the right hand alone for the numeric keypad.
enum class Marker : uint8_t {
    Shape1,
    Shape2,
    Shape3,
    Shape4,
    Shape5,
    Shape6,
    Shape7,
    Shape8,
    Shape9,
    Shape5N,
    Shape6N,
    Shape7N,
    Shape8N,
    Shape9N,
};

inline constexpr int kMarkerCount = static_cast<int>(Marker::Shape9N) + 1;

constexpr int MarkerIndex(Marker marker) { return static_cast<int>(marker); }
constexpr bool IsKeypadMarker(Marker marker) { return marker >= Marker::Shape5N; }
Finger MarkerFinger(Marker marker);
const char* MarkerName(Marker marker);

struct FingerMark {
    Marker marker;
    std::string text;  // Windows-1252
    friend bool operator==(const FingerMark&, const FingerMark&) = default;
};

// The keypad mark, then the finger mark, then the dead-key, Shift and AltGr ("Gr") marks; a
// modifier mark on a marker that already has one takes over its text, so each marker appears
// once.
std::vector<FingerMark> FingerMarksForChar(unsigned char ch);
