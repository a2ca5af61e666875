// What a key costs the two guide windows: lighting the next key and finger, and the repaint that
// follows, into the offscreen backing stores.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <string>

#include "shipped_layouts.h"
#include "tfmanos.h"
#include "tfteclado.h"

namespace {

// Capitals, accents and Enter bring Shift, dead keys and both parts of Enter in.
const std::string kText = "la casa de Marta tiene un \xE1rbol junto al r\xEDo\r";

struct ShownGuides {
    ShownGuides() {
        keyboard.SetPartner(&hands);
        hands.SetPartner(&keyboard);
        // No blink may fall inside the measured keys.
        keyboard.findChild<QTimer*>(QStringLiteral("Timer1"))->setInterval(3600 * 1000);
        keyboard.show();
        hands.show();
        QApplication::processEvents();
    }
    ShippedLayouts layouts;
    QWidget main;
    TFTeclado keyboard{&main, layouts.Spain(), [] { return true; }, [] { return 0; }};
    TfManos hands{&main, layouts.Spain(), [] { return true; }, [] { return 0; }};
};

void BM_GuidesKeyRepaint(benchmark::State& state) {
    ShownGuides guides;
    size_t i = 0;
    for (auto _ : state) {
        const auto ch = static_cast<unsigned char>(kText[i++ % kText.size()]);
        guides.keyboard.HighlightKey(ch, true);
        guides.hands.ShowFingers(ch, true);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_GuidesKeyRepaint)->Unit(benchmark::kMicrosecond);

// A blink's dark half and its lit half, which repaint only the lit keys.
void BM_KeyboardBlink(benchmark::State& state) {
    ShownGuides guides;
    guides.keyboard.HighlightKey('a', true);
    QApplication::processEvents();
    for (auto _ : state) {
        guides.keyboard.Timer1Timer();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_KeyboardBlink)->Unit(benchmark::kMicrosecond);

// Showing both windows the first time, with the whole of each painted.
void BM_GuidesFirstShow(benchmark::State& state) {
    for (auto _ : state) {
        ShownGuides guides;
        benchmark::DoNotOptimize(guides.keyboard.KeypadShown());
    }
}
BENCHMARK(BM_GuidesFirstShow)->Unit(benchmark::kMicrosecond);

}  // namespace
