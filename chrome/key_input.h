#pragma once

#include <vector>

#include "keyboard_layout.h"
#include "typing_engine.h"

class QKeyEvent;

// Turns key events into the characters the active keyboard layout types, for the main window
// and the games alike: dead keys composed from the layout's own compositions (so the same on X11
// and Wayland, and an accent before a consonant is kept, as on a Windows keyboard, carried by
// that key), Tab judged on its release, Delete typing nothing.
class KeyInput {
  public:
    // layout outlives this, or is replaced by SetLayout first.
    explicit KeyInput(const KeyboardLayout& layout) : layout_(&layout) {}
    void SetLayout(const KeyboardLayout& layout) { layout_ = &layout; }

    std::vector<TypedKey> Press(const QKeyEvent& event);
    std::vector<TypedKey> Release(const QKeyEvent& event);

  private:
    void TypePendingSign(std::vector<TypedKey>& keys);
    // The key after a dead key it does not combine with carries the dead key's sign, so that
    // the two are judged as one attempt.
    void TypeAfterPendingSign(std::vector<TypedKey>& keys, TypedKey key);

    const KeyboardLayout* layout_;
    uint32_t pendingDeadKey_ = 0;  // an XKB dead keysym
};
