#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "layout_choice.h"

// Keeps the shipped layout the guides draw in step with the learner's choice and the desktop's
// layout, and says when that changes. A desktop layout we cannot draw is told once a session:
// the learner learns it at the first start on such a desktop, and a desktop that switches back
// and forth does not bring the same notice up again and again.
class LayoutFollower {
  public:
    // layoutChanged gets the layout to draw ("es", "latam") whenever it changes; unknownLayout
    // the desktop's layout we cannot draw and the one drawn instead.
    LayoutFollower(std::function<void(std::string_view)> layoutChanged,
                   std::function<void(const SystemLayout&, std::string_view)> unknownLayout)
        : layoutChanged_(std::move(layoutChanged)), unknownLayout_(std::move(unknownLayout)) {}

    void SetChoice(KeyboardChoice choice);
    // nullopt where the desktop does not say.
    void SetSystemLayout(std::optional<SystemLayout> system);

    KeyboardChoice Choice() const { return choice_; }
    std::string_view Active() const { return active_; }

  private:
    void Decide();

    std::function<void(std::string_view)> layoutChanged_;
    std::function<void(const SystemLayout&, std::string_view)> unknownLayout_;
    KeyboardChoice choice_ = KeyboardChoice::System;
    std::optional<SystemLayout> system_;
    std::string_view active_ = ChooseLayout(std::nullopt, KeyboardChoice::System).layout;
    bool unknownTold_ = false;
};
