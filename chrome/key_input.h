#pragma once

#include <vector>

#include "typing_engine.h"

class QKeyEvent;

// Turns key events into the characters a Spanish Windows keyboard types, for the main window
// and the games alike: dead accents composed by our own table (so the same on X11 and Wayland,
// and an accent before a consonant is kept, carried by that key), Tab judged on its release,
// Delete typing nothing.
class KeyInput {
  public:
    std::vector<TypedKey> Press(const QKeyEvent& event);
    std::vector<TypedKey> Release(const QKeyEvent& event);

  private:
    char32_t pendingAccent_ = 0;
};
