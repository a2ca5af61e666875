/*
 * Parses the compiled-in layout texts once, in the constructor, and then serves lookups by name:
 * parsed layouts from the object, raw texts and names straight from the table. A text that fails
 * to parse ends the program, so a constructed object holds one layout per table row. The vector is
 * not changed afterwards, so a pointer from ByName stays good as long as the object lives.
 */
#include "shipped_layouts.h"

#include <cstdlib>
#include <iostream>

extern const std::string_view kLayoutText_es;
extern const std::string_view kLayoutText_latam;

namespace {

struct Shipped {
    std::string_view name;
    const std::string_view* text;
};

// The order is fixed: the constructor keeps it in layouts_, where Spain() reads index 0 and
// LatinAmerica() index 1. Add new rows at the end.
constexpr Shipped kShipped[] = {{"es", &kLayoutText_es}, {"latam", &kLayoutText_latam}};

}  // namespace

ShippedLayouts::ShippedLayouts() {
    for (const Shipped& shipped : kShipped) {
        std::string error;
        auto layout = KeyboardLayout::Parse(*shipped.text, &error);
        // The files are compiled in and read by the tests: one that does not read is a broken
        // build, not something a learner could cause.
        if (!layout) {
            std::cerr << "keyboard layout " << shipped.name << ": " << error << '\n';
            std::abort();
        }
        layouts_.push_back(std::move(*layout));
    }
}

const KeyboardLayout* ShippedLayouts::ByName(std::string_view name) const {
    for (const KeyboardLayout& layout : layouts_) {
        if (layout.Name() == name) return &layout;
    }
    return nullptr;
}

std::string_view ShippedLayouts::Text(std::string_view name) {
    for (const Shipped& shipped : kShipped) {
        if (shipped.name == name) return *shipped.text;
    }
    return {};
}

std::vector<std::string_view> ShippedLayouts::Names() {
    std::vector<std::string_view> names;
    for (const Shipped& shipped : kShipped) names.push_back(shipped.name);
    return names;
}
