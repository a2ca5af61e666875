#pragma once

#include <string_view>

// What a letter game needs to know of its window: the client area and the size of a text in
// the big letter font (Windows-1252).
class PlayMeasurer {
  public:
    virtual ~PlayMeasurer() = default;
    virtual int AreaWidth() const = 0;
    virtual int AreaHeight() const = 0;
    virtual int TextWidth(std::string_view text) const = 0;
    virtual int TextHeight() const = 0;
};
