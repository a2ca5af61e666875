#pragma once

#include <string_view>
#include <vector>

#include "keyboard_layout.h"

// The layouts compiled into the program. The main window builds them once and lends the active
// one to every window that asks a keyboard question; a switch hands each of them the other.
class ShippedLayouts {
  public:
    ShippedLayouts();

    const KeyboardLayout& Spain() const { return layouts_[0]; }
    const KeyboardLayout& LatinAmerica() const { return layouts_[1]; }
    // By XKB layout name ("es", "latam"); null for a layout not shipped.
    const KeyboardLayout* ByName(std::string_view name) const;

    // The layout file as shipped, empty for an unknown name.
    static std::string_view Text(std::string_view name);
    static std::vector<std::string_view> Names();

  private:
    std::vector<KeyboardLayout> layouts_;
};
