#include "font_measurer.h"

#include <cmath>

#include "cp1252.h"

int FontMeasurer::Width(std::string_view text) const {
    return static_cast<int>(std::lround(metrics_.horizontalAdvance(cp1252::ToQString(text))));
}
