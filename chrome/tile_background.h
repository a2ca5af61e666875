#pragma once

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <vector>

class QPainter;

// Where copies of a picture go to cover a surface: rows top to bottom, each left to right, the
// last ones cut off by the surface's edges. None for an empty picture.
std::vector<QPoint> TilePlaces(QSize surface, QSize picture);

// Covers the surface (from the painter's origin) with copies of the picture.
void TileBackground(QPainter& painter, QSize surface, const QPixmap& picture);

// The games' seamless 128 x 128 marble, drawn once.
const QImage& MarbleTile();
