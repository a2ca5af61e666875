/*
 * Holds the fixed geometry and legends of the keyboard drawing and the places of its markers, in
 * two constant tables. Each table follows the order of its enum, so an entry is found by index
 * without a search, and compile-time checks stop the build when the order slips. KeyCaps gives out
 * the whole key table and MarkerPlaceOf a single place; both refer to static data that lasts as
 * long as the program.
 */
#include "guide_layout.h"

namespace {

// Side of an ordinary key. Neighbours stand 36 apart (8, 44, 80), which leaves a gap of 3. A key
// spanning two places is therefore 33 + 3 + 33 = 69.
constexpr int kKey = 33;

constexpr KeyCap Cap(Key key, int x, int y, const char* legend, int px = 13, int width = kKey,
                     int height = kKey, bool bold = true) {
    return {key, {x, y, width, height}, legend, px, bold};
}

// For keys with one large character: 16 pixels instead of 13, at the ordinary size and in bold.
constexpr KeyCap Letter(Key key, int x, int y, const char* legend) {
    return Cap(key, x, y, legend, 16);
}

// Coordinates start again at 8, 8 with ShapeBloqNum, so a position identifies a key only within
// its own block. In the upper four rows of the main block one step is 44 instead of 36, as from
// Shape5 at 188 to Shape6 at 232, which parts the two halves. Shapeintro1 and Shapeintro2 overlap
// and share the right edge 549, forming one L-shaped key; the second has no legend, so the word
// appears once.
constexpr KeyCap kCaps[kKeyCount] = {
    Cap(Key::Shapeprimera, 8, 8, "ª\rº  \\"),
    Cap(Key::Shape1, 44, 8, "!\r1  |"),
    Cap(Key::Shape2, 80, 8, "\"\r2  @"),
    Cap(Key::Shape3, 116, 8, "·\r3  #"),
    Cap(Key::Shape4, 152, 8, "$\r4"),
    Cap(Key::Shape5, 188, 8, "%\r5"),
    Cap(Key::Shape6, 232, 8, "&\r6  ¬"),
    Cap(Key::Shape7, 268, 8, "/\r7"),
    Cap(Key::Shape8, 304, 8, "(\r8"),
    Cap(Key::Shape9, 340, 8, ")\r9"),
    Cap(Key::Shape0, 376, 8, "=\r0"),
    Cap(Key::ShapeInterCerrar, 412, 8, "?\r'"),
    Cap(Key::ShapeInterAbrir, 448, 8, "¿\r¡"),
    Cap(Key::ShapeBorrar, 484, 8, "Borrar", 13, 66),
    Cap(Key::ShapeTab, 8, 44, "Tab.", 13, 49),
    Letter(Key::Shapeq, 60, 44, "Q"),
    Letter(Key::Shapew, 96, 44, "W"),
    Letter(Key::Shapee, 132, 44, "E"),
    Letter(Key::Shaper, 168, 44, "R"),
    Letter(Key::Shapet, 204, 44, "T"),
    Letter(Key::Shapey, 248, 44, "Y"),
    Letter(Key::Shapeu, 284, 44, "U"),
    Letter(Key::Shapei, 320, 44, "I"),
    Letter(Key::Shapeo, 356, 44, "O"),
    Letter(Key::Shapep, 392, 44, "P"),
    Cap(Key::Shapeelevado, 428, 44, "^\r`  ["),
    Cap(Key::Shapeasterisco, 464, 44, "*\r+  ]"),
    Cap(Key::Shapeintro1, 500, 44, "Intro", 13, 49),
    Cap(Key::Shapeintro2, 512, 44, "", 13, 37, 69),
    Cap(Key::ShapeBloq, 8, 80, "Bloq\rMayús", 13, 61),
    Letter(Key::Shapea, 72, 80, "A"),
    Letter(Key::Shapes, 108, 80, "S"),
    Letter(Key::Shaped, 144, 80, "D"),
    Letter(Key::Shapef, 180, 80, "F"),
    Letter(Key::Shapeg, 216, 80, "G"),
    Letter(Key::Shapeh, 260, 80, "H"),
    Letter(Key::Shapej, 296, 80, "J"),
    Letter(Key::Shapek, 332, 80, "K"),
    Letter(Key::Shapel, 368, 80, "L"),
    Letter(Key::Shapeenie, 404, 80, "Ñ"),
    Cap(Key::Shapedieresis, 440, 80, "¨\r´   {"),
    Cap(Key::Shapecierrallave, 476, 80, "Ç\r    }"),
    Cap(Key::Shapemayizq, 8, 116, "May", 13, 45),
    Cap(Key::Shapemayor, 56, 116, ">\r<"),
    Letter(Key::Shapez, 92, 116, "Z"),
    Letter(Key::Shapex, 128, 116, "X"),
    Letter(Key::Shapec, 164, 116, "C"),
    Letter(Key::Shapev, 200, 116, "V"),
    Letter(Key::Shapeb, 236, 116, "B"),
    Letter(Key::Shapen, 280, 116, "N"),
    Letter(Key::Shapem, 316, 116, "M"),
    Cap(Key::Shapepuntoycoma, 352, 116, ";\r,"),
    Cap(Key::Shapedospuntos, 388, 116, ":\r."),
    Cap(Key::Shapeguion, 424, 116, "_\r-"),
    Cap(Key::Shapemayder, 460, 116, "May", 13, 89),
    Cap(Key::Shapectrlizq, 8, 152, "Ctrl", 13, 45),
    Cap(Key::Shapealtizq, 56, 152, "Alt", 13, 45),
    Cap(Key::Shapeespacio, 104, 152, "Espacio", 13, 345),
    Cap(Key::Shapealtder, 452, 152, "Alt", 13, 45),
    Cap(Key::Shapectrlder, 500, 152, "Ctrl", 13, 45),
    Cap(Key::ShapeBloqNum, 8, 8, "Bloq Num", 11, kKey, kKey, false),
    Letter(Key::ShapeDivN, 44, 8, "/"),
    Cap(Key::ShapeAsteriscoN, 80, 8, "*", 21),
    Letter(Key::ShapeMenosN, 116, 8, "_"),
    Letter(Key::Shape7N, 8, 44, "7"),
    Letter(Key::Shape8N, 44, 44, "8"),
    Letter(Key::Shape9N, 80, 44, "9"),
    Cap(Key::ShapeMasN, 116, 44, "+", 16, kKey, 69),
    Letter(Key::Shape4N, 8, 80, "4"),
    Letter(Key::Shape5N, 44, 80, "5"),
    Letter(Key::Shape6N, 80, 80, "6"),
    Letter(Key::Shape1N, 8, 116, "1"),
    Letter(Key::Shape2N, 44, 116, "2"),
    Letter(Key::Shape3N, 80, 116, "3"),
    Cap(Key::ShapeIntroN, 116, 116, "Intro", 13, kKey, 69, false),
    Cap(Key::Shape0N, 8, 152, "0", 16, 69),
    Cap(Key::ShapePuntoN, 80, 152, "·"),
};

// Entry i must hold the key whose index is i. Swapping two entries, or dropping one from the
// middle, displaces a key and fails the assertion below.
constexpr bool InKeyOrder() {
    for (int i = 0; i < kKeyCount; ++i) {
        if (KeyIndex(kCaps[i].key) != i) return false;
    }
    return true;
}
static_assert(InKeyOrder(), "key caps must follow the order of Key");

// The label position is in the same coordinates as the 20 by 20 box, not relative to it: Shape2
// has its box at 64, 16 and its label at 70, 18, so 6 to the right and 2 down.
constexpr MarkerPlace Place(Marker marker, int x, int y, int labelX, int labelY,
                            bool centred = false) {
    return {marker, {x, y, 20, 20}, labelX, labelY, centred};
}

// The five N places are those of Shape5 to Shape9 moved 200 to the left at the same height: 250,
// 26 becomes 50, 26. That is how Shape5N comes to start at x = -2. When one of a pair is moved,
// the other has to follow to keep them alike.
constexpr MarkerPlace kPlaces[kMarkerCount] = {
    Place(Marker::Shape1, 22, 52, 24, 54, true),   Place(Marker::Shape2, 64, 16, 70, 18),
    Place(Marker::Shape3, 96, 4, 102, 6),          Place(Marker::Shape4, 144, 26, 150, 28),
    Place(Marker::Shape5, 198, 116, 201, 118),     Place(Marker::Shape6, 250, 26, 256, 28),
    Place(Marker::Shape7, 298, 4, 304, 6),         Place(Marker::Shape8, 328, 16, 334, 18),
    Place(Marker::Shape9, 374, 52, 376, 54, true), Place(Marker::Shape5N, -2, 116, 1, 118),
    Place(Marker::Shape6N, 50, 26, 56, 28),        Place(Marker::Shape7N, 98, 4, 104, 6),
    Place(Marker::Shape8N, 128, 16, 134, 18),      Place(Marker::Shape9N, 174, 52, 176, 54, true),
};

// Without this check a misplaced entry would go unnoticed, and MarkerPlaceOf would return the
// place of another marker.
constexpr bool InMarkerOrder() {
    for (int i = 0; i < kMarkerCount; ++i) {
        if (MarkerIndex(kPlaces[i].marker) != i) return false;
    }
    return true;
}
static_assert(InMarkerOrder(), "marker places must follow the order of Marker");

}  // namespace

// Points to the first of kKeyCount entries; the checked order lets a caller reach a key's entry at
// KeyIndex(key).
const KeyCap* KeyCaps() { return kCaps; }

// The index is not range-checked, so the marker must be one of the kMarkerCount real ones.
const MarkerPlace& MarkerPlaceOf(Marker marker) { return kPlaces[MarkerIndex(marker)]; }
