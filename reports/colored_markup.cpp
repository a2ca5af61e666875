/*
 * Turns marked-up text into a flat list of runs and style changes, and can rewrite such a list so
 * that red runs are underlined as well. ParseColoredMarkup cuts the text at "<" and ">", AppendTag
 * turns each tag into at most one item, and ParseColourValue resolves the colour of a "C:" tag.
 * UnderlineWrongKeys works on the finished list and returns a new one. Nothing here reports an
 * error: a tag that is not understood simply adds no item.
 */
#include "colored_markup.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

// Raises ASCII letters alone, whatever the locale, so the accented Windows-1252 bytes pass through
// unchanged.
std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

struct NamedColour {
    const char* name;  // upper case, without "CL"
    MarkupColour colour;
};

// The red, green and blue parts stay 0, so two colours for the same element compare equal; the
// kind keeps them apart from black.
MarkupColour Element(DesktopElement element) {
    MarkupColour colour;
    colour.kind = MarkupColour::Kind::Element;
    colour.element = element;
    return colour;
}

// The array size has to equal the number of rows: a spare slot would hold a null name, which the
// comparison in ParseColourValue would read. Names must be upper case, because the value looked up
// is raised first.
const std::array<NamedColour, 42>& ColourNames() {
    using E = DesktopElement;
    static const std::array<NamedColour, 42> names = {{
        {"BLACK", MarkupColour::Rgb(0, 0, 0)},
        {"MAROON", MarkupColour::Rgb(128, 0, 0)},
        {"GREEN", MarkupColour::Rgb(0, 128, 0)},
        {"OLIVE", MarkupColour::Rgb(128, 128, 0)},
        {"NAVY", MarkupColour::Rgb(0, 0, 128)},
        {"PURPLE", MarkupColour::Rgb(128, 0, 128)},
        {"TEAL", MarkupColour::Rgb(0, 128, 128)},
        {"GRAY", MarkupColour::Rgb(128, 128, 128)},
        {"SILVER", MarkupColour::Rgb(192, 192, 192)},
        {"RED", MarkupColour::Rgb(255, 0, 0)},
        {"LIME", MarkupColour::Rgb(0, 255, 0)},
        {"YELLOW", MarkupColour::Rgb(255, 255, 0)},
        {"BLUE", MarkupColour::Rgb(0, 0, 255)},
        {"FUCHSIA", MarkupColour::Rgb(255, 0, 255)},
        {"AQUA", MarkupColour::Rgb(0, 255, 255)},
        {"WHITE", MarkupColour::Rgb(255, 255, 255)},
        {"SCROLLBAR", Element(E::ScrollBar)},
        {"BACKGROUND", Element(E::Background)},
        {"ACTIVECAPTION", Element(E::ActiveCaption)},
        {"INACTIVECAPTION", Element(E::InactiveCaption)},
        {"MENU", Element(E::Menu)},
        {"WINDOW", Element(E::Window)},
        {"WINDOWFRAME", Element(E::WindowFrame)},
        {"MENUTEXT", Element(E::MenuText)},
        {"WINDOWTEXT", Element(E::WindowText)},
        {"CAPTIONTEXT", Element(E::CaptionText)},
        {"ACTIVEBORDER", Element(E::ActiveBorder)},
        {"INACTIVEBORDER", Element(E::InactiveBorder)},
        {"APPWORKSPACE", Element(E::AppWorkSpace)},
        {"HIGHLIGHT", Element(E::Highlight)},
        {"HIGHLIGHTTEXT", Element(E::HighlightText)},
        {"BTNFACE", Element(E::BtnFace)},
        {"BTNSHADOW", Element(E::BtnShadow)},
        {"GRAYTEXT", Element(E::GrayText)},
        {"BTNTEXT", Element(E::BtnText)},
        {"INACTIVECAPTIONTEXT", Element(E::InactiveCaptionText)},
        {"BTNHIGHLIGHT", Element(E::BtnHighlight)},
        {"3DDKSHADOW", Element(E::DkShadow3D)},
        {"3DLIGHT", Element(E::Light3D)},
        {"INFOTEXT", Element(E::InfoText)},
        {"INFOBK", Element(E::InfoBk)},
        {"NONE", MarkupColour{MarkupColour::Kind::None}},
    }};
    return names;
}

// Reads the number with its lowest byte as red: "FF" gives pure red, and "FF8000" gives red 0,
// green 128, blue 255. No digits, or a character that is not hexadecimal, gives no colour.
std::optional<MarkupColour> ParseHexColour(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    uint32_t value = 0;
    for (char c : digits) {
        const auto u = static_cast<unsigned char>(c);
        if (!std::isxdigit(u)) return std::nullopt;
        // The value is at most 0xFFFFFF before this step, so 32 bits cannot overflow however many
        // digits follow.
        value = value * 16 +
                static_cast<uint32_t>(std::isdigit(u) ? u - '0' : std::toupper(u) - 'A' + 10);
        // Above three bytes a number names no colour of its own.
        if (value > 0xFFFFFF) return std::nullopt;
    }
    return MarkupColour::Rgb(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// Expects the tag without its brackets and already in upper case. Unknown tags and colours that do
// not resolve fall through without an item.
void AppendTag(std::vector<MarkupItem>& items, const std::string& tag) {
    using K = MarkupItem::Kind;
    auto add = [&items](K kind) { items.push_back({kind, {}, {}}); };
    if (tag == "<")
        items.push_back({K::Run, "<", {}});
    else if (tag == "/")
        add(K::LineBreak);
    else if (tag == "B")
        add(K::BoldOn);
    else if (tag == "/B")
        add(K::BoldOff);
    else if (tag == "I")
        add(K::ItalicOn);
    else if (tag == "/I")
        add(K::ItalicOff);
    else if (tag == "U")
        add(K::UnderlineOn);
    else if (tag == "/U")
        add(K::UnderlineOff);
    else if (tag.starts_with("C:")) {
        if (auto colour = ParseColourValue(std::string_view(tag).substr(2)))
            items.push_back({K::Colour, {}, *colour});
    }
}

}  // namespace

std::optional<MarkupColour> ParseColourValue(std::string_view value) {
    if (value.starts_with('$')) return ParseHexColour(value.substr(1));
    const std::string upper = Upper(value);
    for (const NamedColour& named : ColourNames())
        if (upper == named.name) return named.colour;
    return std::nullopt;
}

// Merges two reasons to underline, the markup's own tags (asked) and the red colour (red), into
// one state (drawn), and writes an item only when that state changes. The original underline tags
// are dropped and replaced by these, so an "/U" inside a red run does not end the underline early.
std::vector<MarkupItem> UnderlineWrongKeys(const std::vector<MarkupItem>& items) {
    using K = MarkupItem::Kind;
    const MarkupColour wrongKey = MarkupColour::Rgb(255, 0, 0);
    std::vector<MarkupItem> underlined;
    bool asked = false, red = false, drawn = false;
    for (const MarkupItem& item : items) {
        if (item.kind == K::UnderlineOn || item.kind == K::UnderlineOff)
            asked = item.kind == K::UnderlineOn;
        else
            underlined.push_back(item);
        if (item.kind == K::Colour) red = item.colour == wrongKey;
        // The markup's own underline stays where it asked for it.
        if (const bool wanted = asked || red; wanted != drawn) {
            // Leaving red puts the underline's end before the colour change, right after the red
            // run. Red, "x", lime becomes red, underline on, "x", underline off, lime.
            const auto at =
                item.kind == K::Colour && !red ? underlined.end() - 1 : underlined.end();
            underlined.insert(at, {wanted ? K::UnderlineOn : K::UnderlineOff, {}, {}});
            drawn = wanted;
        }
    }
    return underlined;
}

std::vector<MarkupItem> ParseColoredMarkup(std::string_view text) {
    std::vector<MarkupItem> items;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] != '<') {
            // The min turns "not found" into the end of the text, so the last run needs no special
            // case.
            const std::size_t end = std::min(text.find('<', at), text.size());
            items.push_back({MarkupItem::Kind::Run, std::string(text.substr(at, end - at)), {}});
            at = end;
            continue;
        }
        const std::size_t close = std::min(text.find('>', at + 1), text.size());
        // For "<<>" the search for ">" starts after the first "<", so the tag handed on is "<".
        // Without a ">" close is the text's size, the tag is all that is left, and at moves past
        // the end, which stops the loop.
        AppendTag(items, Upper(text.substr(at + 1, close - at - 1)));
        at = close + 1;
    }
    return items;
}
