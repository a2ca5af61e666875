#pragma once

#include "physical_keys.h"

// Where the guide windows draw their panels and finger markers, in pixels inside their window or
// panel; the keys' own places are those of physical_keys.h.

// Panels inside the keyboard window.
inline constexpr Box kKeyboardPanel{0, 16, 553, 193};
inline constexpr Box kKeypadPanel{0, 16, 161, 193};
// Painted in the Enter key's colour over the seam between its two parts.
inline constexpr Box kEnterSeam{513, 72, 35, 13};

struct MarkerPlace {
    Marker marker;
    Box circle;
    int labelX, labelY;
    bool centredLabel;  // centred in a 17 x 16 box at labelX, labelY; otherwise left-aligned there
};

inline constexpr int kMarkerLabelWidth = 17;
inline constexpr int kMarkerLabelHeight = 16;

const MarkerPlace& MarkerPlaceOf(Marker marker);

// Panels inside the hands window and the pictures inside them.
inline constexpr Box kHandsPanel{0, 18, 409, 207};
inline constexpr Box kHandsPicture{14, 21, 389, 177};
inline constexpr Box kRightHandPanel{0, 16, 209, 209};
inline constexpr Box kRightHandPicture{3, 24, 198, 177};
