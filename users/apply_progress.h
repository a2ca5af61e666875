#pragma once

#include <functional>

#include "progress_store.h"

class Catalogue;
class TypingEngine;

// Whether a saved record names a real place of the course: pack 0 to 3, lesson 1 to 20 with at
// least one line, a line of that lesson and a character of that line, no negative counter.
// Line 0 at position 0 (saved after a lesson ended in a reset) stands for the lesson's start.
bool ProgressIsUsable(const UserProgress& progress, const Catalogue& catalogue);

// Makes the engine continue where the record left off. checkPackItem ticks the pack's menu item
// before the pack is switched. A record that is not usable changes nothing and returns false.
bool ApplyUserProgress(TypingEngine& engine, const UserProgress& progress,
                       const std::function<void(int pack)>& checkPackItem);
