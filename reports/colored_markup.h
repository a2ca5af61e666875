#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The colours a desktop gives its elements; the window code maps each to a palette colour.
enum class DesktopElement : uint8_t {
    ScrollBar,
    Background,
    ActiveCaption,
    InactiveCaption,
    Menu,
    Window,
    WindowFrame,
    MenuText,
    WindowText,
    CaptionText,
    ActiveBorder,
    InactiveBorder,
    AppWorkSpace,
    Highlight,
    HighlightText,
    BtnFace,
    BtnShadow,
    GrayText,
    BtnText,
    InactiveCaptionText,
    BtnHighlight,
    DkShadow3D,
    Light3D,
    InfoText,
    InfoBk,
};

struct MarkupColour {
    enum class Kind : uint8_t { Rgb, Element, None };
    Kind kind = Kind::Rgb;
    uint8_t red = 0, green = 0, blue = 0;
    DesktopElement element = DesktopElement::WindowText;

    static MarkupColour Rgb(uint8_t r, uint8_t g, uint8_t b) { return {Kind::Rgb, r, g, b}; }
    bool operator==(const MarkupColour&) const = default;
};

// One item of a marked-up text, in reading order. Tags that have no effect are not items.
struct MarkupItem {
    enum class Kind : uint8_t {
        Run,
        LineBreak,
        BoldOn,
        BoldOff,
        ItalicOn,
        ItalicOff,
        UnderlineOn,
        UnderlineOff,
        Colour,
    };
    Kind kind = Kind::Run;
    std::string text;  // Run: Windows-1252 characters
    MarkupColour colour;

    bool operator==(const MarkupItem&) const = default;
};

// The value after "C:" in a colour tag: "$" and a hexadecimal number (lowest byte red), or a
// colour name without its "cl" prefix in any case. Empty when it names no colour.
std::optional<MarkupColour> ParseColourValue(std::string_view value);

// The wrong keys of an exam (every run in the engine's red) also underlined, so that telling them
// from the right ones never rests on colour alone; the rest as it was.
std::vector<MarkupItem> UnderlineWrongKeys(const std::vector<MarkupItem>& items);

// Splits ColoredMarkup into runs and tags; a "<" without a closing ">" makes the rest of the text
// one tag, and the tag "<<>" is the character "<".
std::vector<MarkupItem> ParseColoredMarkup(std::string_view text);
