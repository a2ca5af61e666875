#pragma once

#include <optional>
#include <string>
#include <string_view>

// Which of the shipped layouts the guides draw: the one the learner picked under "Opciones", or,
// for "El del sistema", the one the desktop has active, when it is one of ours.

enum class KeyboardChoice { System, Spain, LatinAmerica };

// The value kept in the user's section of the progress file: "sistema", "es", "latam".
std::string_view KeyboardChoiceValue(KeyboardChoice choice);
// Anything else, an empty value too, is the default.
KeyboardChoice KeyboardChoiceFromValue(std::string_view value);

// What the learner calls a shipped layout ("es", "latam"): "España", "Latinoamérica"
// (Windows-1252).
std::string_view LayoutDisplayName(std::string_view layout);

// The desktop's active layout as XKB names it: "es", "latam", "us", with its variant.
struct SystemLayout {
    std::string layout;
    std::string variant;
    friend bool operator==(const SystemLayout&, const SystemLayout&) = default;
};

// The layout of the active group out of the comma-separated lists of the X server's rules names
// ("es,latam", ",nodeadkeys"); nullopt when the group has no layout.
std::optional<SystemLayout> LayoutOfGroup(std::string_view layouts, std::string_view variants,
                                          int group);

// The shipped layout ("es" or "latam") that a desktop layout types like; empty when it is none
// of them (another country's, or one of ours with the letters moved, as Dvorak).
std::string_view ShippedLayoutFor(const SystemLayout& system);

struct LayoutDecision {
    std::string_view layout;  // "es" or "latam"
    // The desktop's layout is known and is not one we draw: the learner should hear it.
    bool systemLayoutUnknown = false;
    friend bool operator==(const LayoutDecision&, const LayoutDecision&) = default;
};

// system is nullopt where the desktop does not say (Wayland, no X server).
LayoutDecision ChooseLayout(const std::optional<SystemLayout>& system, KeyboardChoice choice);
