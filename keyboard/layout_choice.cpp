/*
 * Settles which shipped layout to draw from the learner's choice and the desktop's layout.
 * LayoutOfGroup cuts the active layout and its variant out of the X server's lists,
 * ShippedLayoutFor matches them to a shipped layout, and ChooseLayout weighs that against the
 * choice. The layout names handed back are views of constants or literals, so callers may keep
 * them.
 */
#include "layout_choice.h"

#include <array>
#include <vector>

namespace {

constexpr std::string_view kSpain = "es";
constexpr std::string_view kLatinAmerica = "latam";

// Empty items are kept so that positions still match groups: ",nodeadkeys" gives "" and
// "nodeadkeys", and an empty list gives one empty item. The items are views into the list, which
// must outlive them.
std::vector<std::string_view> SplitCommas(std::string_view list) {
    std::vector<std::string_view> items;
    for (;;) {
        const std::size_t comma = list.find(',');
        items.push_back(list.substr(0, comma));
        if (comma == std::string_view::npos) return items;
        list.remove_prefix(comma + 1);
    }
}

// Variants that keep every key where the basic layout has it and change only what dead keys do
// or add signs on AltGr (Catalan, Asturian); any other variant may move letters or signs.
bool KeepsKeyPlaces(std::string_view variant) {
    static constexpr std::array<std::string_view, 8> kSamePlaces = {
        "", "basic", "nodeadkeys", "deadtilde", "sundeadkeys", "winkeys", "cat", "ast"};
    for (std::string_view same : kSamePlaces)
        if (variant == same) return true;
    return false;
}

}  // namespace

std::string_view KeyboardChoiceValue(KeyboardChoice choice) {
    switch (choice) {
        case KeyboardChoice::Spain:
            return kSpain;
        case KeyboardChoice::LatinAmerica:
            return kLatinAmerica;
        case KeyboardChoice::System:
            break;
    }
    return "sistema";
}

KeyboardChoice KeyboardChoiceFromValue(std::string_view value) {
    if (value == kSpain) return KeyboardChoice::Spain;
    if (value == kLatinAmerica) return KeyboardChoice::LatinAmerica;
    return KeyboardChoice::System;
}

std::string_view LayoutDisplayName(std::string_view layout) {
    return layout == kLatinAmerica ? "Latinoamérica" : "España";
}

std::optional<SystemLayout> LayoutOfGroup(std::string_view layouts, std::string_view variants,
                                          int group) {
    const std::vector<std::string_view> names = SplitCommas(layouts);
    if (group < 0 || group >= static_cast<int>(names.size()) || names[group].empty())
        return std::nullopt;
    const std::vector<std::string_view> variantNames = SplitCommas(variants);
    // The list of variants may be shorter than that of layouts; a missing one counts as empty, the
    // basic layout. "es,latam" with ",nodeadkeys" gives latam with nodeadkeys for group 1, and
    // nullopt for group 2.
    const std::string_view variant =
        group < static_cast<int>(variantNames.size()) ? variantNames[group] : std::string_view();
    return SystemLayout{std::string(names[group]), std::string(variant)};
}

std::string_view ShippedLayoutFor(const SystemLayout& system) {
    // Checked before the name, so "es" with a variant that moves letters is not taken for the
    // shipped "es".
    if (!KeepsKeyPlaces(system.variant)) return {};
    if (system.layout == kSpain) return kSpain;
    if (system.layout == kLatinAmerica) return kLatinAmerica;
    return {};
}

LayoutDecision ChooseLayout(const std::optional<SystemLayout>& system, KeyboardChoice choice) {
    const std::string_view desktop = system ? ShippedLayoutFor(*system) : std::string_view();
    // A silent desktop is not an unknown one: nullopt leads to "es" without a notice, while "us"
    // leads to "es" with one. The flag is set even when the learner has picked a layout.
    const bool unknown = system && desktop.empty();
    switch (choice) {
        case KeyboardChoice::Spain:
            return {kSpain, unknown};
        case KeyboardChoice::LatinAmerica:
            return {kLatinAmerica, unknown};
        case KeyboardChoice::System:
            break;
    }
    return {desktop.empty() ? kSpain : desktop, unknown};
}
