/*
 * Fixes at compile time where each finger marker's disc and label lie, and hands out an entry by
 * using the marker's number as the array index.
 */
#include "guide_layout.h"

namespace {

constexpr MarkerPlace Place(Marker marker, int x, int y, int labelX, int labelY,
                            bool centred = false) {
    return {marker, {x, y, 20, 20}, labelX, labelY, centred};
}

// The right-hand entries repeat Shape5 to Shape9 moved 200 pixels left: 198 becomes -2, so Shape5N
// starts outside its panel.
constexpr MarkerPlace kPlaces[kMarkerCount] = {
    Place(Marker::Shape1, 22, 52, 24, 54, true),   Place(Marker::Shape2, 64, 16, 70, 18),
    Place(Marker::Shape3, 96, 4, 102, 6),          Place(Marker::Shape4, 144, 26, 150, 28),
    Place(Marker::Shape5, 198, 116, 201, 118),     Place(Marker::Shape6, 250, 26, 256, 28),
    Place(Marker::Shape7, 298, 4, 304, 6),         Place(Marker::Shape8, 328, 16, 334, 18),
    Place(Marker::Shape9, 374, 52, 376, 54, true), Place(Marker::Shape5N, -2, 116, 1, 118),
    Place(Marker::Shape6N, 50, 26, 56, 28),        Place(Marker::Shape7N, 98, 4, 104, 6),
    Place(Marker::Shape8N, 128, 16, 134, 18),      Place(Marker::Shape9N, 174, 52, 176, 54, true),
};

// A missing entry fails here too: zero-filled, it would carry Shape1, number 0, at a later index.
constexpr bool InMarkerOrder() {
    for (int i = 0; i < kMarkerCount; ++i) {
        if (MarkerIndex(kPlaces[i].marker) != i) return false;
    }
    return true;
}
static_assert(InMarkerOrder(), "marker places must follow the order of Marker");

}  // namespace

const MarkerPlace& MarkerPlaceOf(Marker marker) { return kPlaces[MarkerIndex(marker)]; }
