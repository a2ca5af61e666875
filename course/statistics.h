#pragma once

#include "lesson_ports.h"

struct LessonState;

inline constexpr int kProgressFrameWidth = 105;

int ErrorPercent(int hits, int errors);
int HitPercent(int hits, int errors);
int KeystrokesPerMinute(int hits, int seconds);
int SpeedScore(int keystrokesPerMinute);
int AccuracyScore(int errorPercent);
int ComputeGrade(int errorPercent, int keystrokesPerMinute);
Face FaceForGrade(int grade);

// The texts and bars of the results panel for the state as it stands.
Figures ComputeFigures(const LessonState& state);
