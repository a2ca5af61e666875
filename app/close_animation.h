#pragma once

#include <vector>

class QWidget;

// One of three closing animations, chosen at random. Each is bounded by a step count, since a
// window manager may clamp the positions a loop waits for.
void PlayClosingAnimation(QWidget* mainWindow, const std::vector<QWidget*>& guideWindows);
