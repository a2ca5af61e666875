// One timer tick of each game at its fastest level, with the repaint it asks for; run with
// QT_QPA_PLATFORM=offscreen:configfile=tests/app/screen1280.json for a 1280-wide screen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include "catalogue.h"
#include "game_random.h"
#include "letter_sources.h"
#include "shipped_layouts.h"
#include "tfjuegoagua.h"
#include "tfletraescurridiza.h"
#include "tfletranavegante.h"

namespace {

// Swallows the cues, so that no sound output is paid for inside a measured tick.
class SilentCues : public CuePlayer {
  public:
    void PlayCue(Cue) override {}
};

// sendEvent delivers before it returns and leaves the event with the caller, so both events can
// live on the stack.
void Press(QWidget& window, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&window, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(&window, &release);
}

// The group box must keep its object name and hold at least three buttons, the third being the
// level chosen. click() acts as a user's click would, and running the events here keeps the first
// full painting out of the first tick.
void ShowAtExperto(QWidget& window) {
    window.show();
    window.findChild<QGroupBox*>(QStringLiteral("RadioGroupModalidad"))
        ->findChildren<QRadioButton*>()[2]
        ->click();
    QApplication::processEvents();
}

// Times tick() and the painting that follows it; restart() runs untimed when the game ended.
void TimeTicks(benchmark::State& state, QWidget& window, const std::function<void()>& tick,
               const std::function<bool()>& running) {
    // These samples span just the tick and its painting. The Return below lies outside them but
    // inside the loop the library times itself, so a restart shows in the library's time and not
    // in the counters.
    std::vector<double> micros;
    for (auto _ : state) {
        if (!running()) {
            Press(window, Qt::Key_Return, QStringLiteral("\r"));
            QApplication::processEvents();
        }
        const auto start = std::chrono::steady_clock::now();
        tick();
        // Repaints asked for with update() are queued and get painted here, before the clock
        // stops.
        QApplication::processEvents();
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    // With 3000 ticks the median is index 1500 and p99 is index 3000 * 99 / 100 = 2970. At least
    // one sample is needed for the indexing.
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["max_us"] = micros.back();
}

void BM_RainTick(benchmark::State& state) {
    static const Catalogue catalogue;
    const WordSource words(catalogue.WordSourceText());
    // The fixed seed keeps runs comparable. The window is declared after the objects it is given,
    // so it is destroyed before them.
    GameRandom random(1);
    SilentCues cues;
    const ShippedLayouts layouts;
    TFJuegoAgua window(words, random, cues, layouts.Spain());
    ShowAtExperto(window);
    int next = 0;
    TimeTicks(
        state, window,
        [&] {
            // The wave's tick between every two group ticks, as their 50 ms timer would.
            if (next % 2) window.TimerAguaTimer();
            // Even ticks run one group handler and odd ones the wave's as well, so the samples mix
            // two costs. The groups take turns from 0 to kGroupCount - 1.
            window.TimerTimer(next++ % RainGame::kGroupCount);
        },
        [&] { return window.Game().Falling(); });
}
BENCHMARK(BM_RainTick)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// Calls the timer's handler directly, so 3000 ticks need not wait for the game's interval.
void BM_SlipperyLetterTick(benchmark::State& state) {
    GameRandom random(1);
    SilentCues cues;
    const ShippedLayouts layouts;
    TFLetraEscurridiza window(random, cues, layouts.Spain());
    ShowAtExperto(window);
    TimeTicks(
        state, window, [&] { window.Timer1Timer(); }, [&] { return window.Game().TimerRunning(); });
}
BENCHMARK(BM_SlipperyLetterTick)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// Seed, level and tick count match BM_SlipperyLetterTick, so the two games' counters can be set
// side by side.
void BM_SailingRowTick(benchmark::State& state) {
    GameRandom random(1);
    SilentCues cues;
    const ShippedLayouts layouts;
    TFLetraNavegante window(random, cues, layouts.Spain());
    ShowAtExperto(window);
    TimeTicks(
        state, window, [&] { window.Timer1Timer(); }, [&] { return window.Game().TimerRunning(); });
}
BENCHMARK(BM_SailingRowTick)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
