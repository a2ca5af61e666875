#pragma once

#include <QColor>

class QPainter;
class QRect;

// A one-pixel bevel: topLeft on the upper and left edges, bottomRight on the others.
void DrawBevel(QPainter& painter, const QRect& r, const QColor& topLeft, const QColor& bottomRight);

// The silver panels' bevel: white and grey, raised or lowered.
void DrawBevel(QPainter& painter, const QRect& r, bool raised);

// The silver panel of the dialogs: raised outer bevel, a silver border, lowered inner bevel.
void DrawSilverFrame(QPainter& painter, const QRect& r, int borderWidth);
