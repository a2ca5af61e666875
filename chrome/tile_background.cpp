#include "tile_background.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr int kMarbleSize = 128;

// Value noise on a lattice that wraps around the tile, so that the tile joins itself on every
// side; a few octaves of it bend the veins.
class WrappingNoise {
  public:
    explicit WrappingNoise(unsigned seed) {
        for (float& v : values_) {
            seed = seed * 1103515245u + 12345u;
            v = static_cast<float>((seed >> 16) & 0x7FFF) / 32767.0f;
        }
    }

    // x and y in cells; period cells per tile side (a power of two up to 32).
    float At(float x, float y, int period) const {
        const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        const float fx = Smooth(x - x0), fy = Smooth(y - y0);
        auto v = [&](int cx, int cy) {
            cx = ((cx % period) + period) % period;
            cy = ((cy % period) + period) % period;
            return values_[static_cast<size_t>(cy * 32 + cx)];
        };
        const float top = v(x0, y0) + (v(x0 + 1, y0) - v(x0, y0)) * fx;
        const float bottom = v(x0, y0 + 1) + (v(x0 + 1, y0 + 1) - v(x0, y0 + 1)) * fx;
        return top + (bottom - top) * fy;
    }

  private:
    static float Smooth(float t) { return t * t * (3 - 2 * t); }
    std::array<float, 32 * 32> values_{};
};

QImage DrawMarble() {
    QImage image(kMarbleSize, kMarbleSize, QImage::Format_RGB32);
    const WrappingNoise noise(20061);
    constexpr float kTurn = 2 * std::numbers::pi_v<float> / kMarbleSize;
    for (int y = 0; y < kMarbleSize; ++y)
        for (int x = 0; x < kMarbleSize; ++x) {
            float turbulence = 0, amplitude = 1;
            for (int period = 2; period <= 16; period *= 2) {
                const float scale = static_cast<float>(period) / kMarbleSize;
                turbulence += amplitude * noise.At(x * scale, y * scale, period);
                amplitude /= 2;
            }
            // Veins are thin dark lines where a bent wave crosses zero; both waves run a whole
            // number of periods along each side, so the tile joins itself.
            const float main = std::abs(std::sin(kTurn * (x + y) + turbulence * 5.0f));
            const float side = std::abs(std::sin(kTurn * (2 * x - y) + turbulence * 3.0f));
            const float vein = std::pow(1 - main, 10.0f) + 0.45f * std::pow(1 - side, 14.0f);
            const float cloud =
                0.05f * (noise.At(x * 4.0f / kMarbleSize, y * 4.0f / kMarbleSize, 4) - 0.5f);
            const float light = std::clamp(0.97f + cloud - 0.38f * vein, 0.0f, 1.0f);
            auto channel = [&](float base) {
                return std::clamp(static_cast<int>(base * light), 0, 255);
            };
            image.setPixel(x, y, qRgb(channel(244), channel(240), channel(232)));
        }
    return image;
}

}  // namespace

std::vector<QPoint> TilePlaces(QSize surface, QSize picture) {
    std::vector<QPoint> places;
    if (picture.width() <= 0 || picture.height() <= 0) return places;
    for (int y = 0; y < surface.height(); y += picture.height())
        for (int x = 0; x < surface.width(); x += picture.width()) places.emplace_back(x, y);
    return places;
}

void TileBackground(QPainter& painter, QSize surface, const QPixmap& picture) {
    const QSize size = picture.deviceIndependentSize().toSize();
    for (const QPoint& place : TilePlaces(surface, size)) painter.drawPixmap(place, picture);
}

const QImage& MarbleTile() {
    static const QImage tile = DrawMarble();
    return tile;
}
