// What a key press pays for its cue. Run once without a sound server (PULSE_SERVER=unix:/none)
// and once with one: PlayCue must stay far below a millisecond either way.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <vector>

#include "cue_player.h"

namespace {

void BM_PlayCue(benchmark::State& state) {
    QtCuePlayer cues;
    std::vector<double> micros;
    int i = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        cues.PlayCue(++i % 2 ? Cue::Acierto : Cue::Fallo);
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
        // A fast typist: one key every 30 ms lets the output thread keep up as it would in use.
        if (cues.HasOutput()) QCoreApplication::processEvents(QEventLoop::AllEvents, 30);
    }
    std::sort(micros.begin(), micros.end());
    state.counters["output"] = cues.HasOutput() ? 1 : 0;
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["max_us"] = micros.back();
}
BENCHMARK(BM_PlayCue)->Iterations(200)->Unit(benchmark::kMicrosecond);

// Start-up: decoding both cues and asking once for the default output.
void BM_CuePlayerConstruction(benchmark::State& state) {
    for (auto _ : state) {
        QtCuePlayer cues;
        benchmark::DoNotOptimize(cues.HasOutput());
    }
}
BENCHMARK(BM_CuePlayerConstruction)->Iterations(20)->Unit(benchmark::kMicrosecond);

}  // namespace
