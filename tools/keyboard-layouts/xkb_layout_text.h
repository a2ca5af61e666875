#pragma once

#include <optional>
#include <string>
#include <string_view>

// The layout file of a shipped keyboard layout, as this machine's XKB keymaps and compose table
// give it: every level of every key, the dead keys with their signs, the letters each dead key
// composes; plus the AltGr signs engraved on the keycaps, which no keymap records.
struct XkbLayoutSource {
    std::string_view name;    // XKB layout, "es"
    std::string_view locale;  // whose compose table gives the compositions
};

// The layouts the program ships, each with the locale whose compose table it takes.
inline constexpr XkbLayoutSource kShippedLayoutSources[] = {{"es", "es_ES.UTF-8"},
                                                            {"latam", "es_MX.UTF-8"}};

// Nullopt, with the reason in error, when the keymap or the compose table cannot be read.
std::optional<std::string> XkbLayoutText(const XkbLayoutSource& source, std::string* error);

// Where the system keeps its keymaps; without them nothing can be compared.
inline constexpr std::string_view kSystemXkbRoot = "/usr/share/X11/xkb";
