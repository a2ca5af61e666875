#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <vector>

class QPainter;

// The rounded body of a key, border and fill. Antialiasing a whole rounded outline costs far
// more than the key's few blended pixels: where the background under the keys is known and the
// painting falls on whole device pixels, a body is put together from its corners, rendered once
// per colour, and plain strips, pixel for pixel what the whole outline gives.
class KeyBodies {
  public:
    // With no background, every body is painted whole.
    KeyBodies() = default;
    explicit KeyBodies(QColor background) : background_(background) {}

    void Paint(QPainter& painter, const QRect& box, const QColor& colour);
    static void PaintWhole(QPainter& painter, const QRect& box, const QColor& colour);

  private:
    struct Corners {
        QRgb colour;
        int ratio;
        QImage picture;
    };
    const QImage& CornersOf(const QColor& colour, int ratio);

    QColor background_;
    std::vector<Corners> corners_;
};
