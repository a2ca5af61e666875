/*
 * Both setters store their value and lead to one decision, which calls back only when there is
 * something new to tell.
 */
#include "layout_follower.h"

void LayoutFollower::SetChoice(KeyboardChoice choice) {
    choice_ = choice;
    Decide();
}

void LayoutFollower::SetSystemLayout(std::optional<SystemLayout> system) {
    system_ = std::move(system);
    Decide();
}

void LayoutFollower::Decide() {
    const LayoutDecision decision = ChooseLayout(system_, choice_);
    if (decision.layout != active_) {
        active_ = decision.layout;
        if (layoutChanged_) layoutChanged_(active_);
    }
    // The flag is set only when a system layout is present, so *system_ can be read; active_
    // already names the layout drawn instead.
    if (decision.systemLayoutUnknown && !unknownTold_) {
        unknownTold_ = true;
        if (unknownLayout_) unknownLayout_(*system_, active_);
    }
}
