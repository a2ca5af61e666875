// Very long lines: a chunk change and a key on a 1 MB line, and loading 50 MB files, with the
// memory the load takes above what the program used before it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "catalogue.h"
#include "cp1252.h"
#include "cue_player.h"
#include "modal_watcher.h"
#include "tform1.h"
#include "typing_area.h"

namespace {

const Catalogue& TheCatalogue() {
    static const Catalogue catalogue;
    return catalogue;
}

// Words of a Spanish text in UTF-8, as today's editors save it.
std::string Words(std::size_t bytes) {
    static const std::string kWords =
        "la canci\xC3\xB3n del ma\xC3\xB1"
        "ana suena despacio ";
    std::string text;
    text.reserve(bytes + kWords.size());
    while (text.size() < bytes) text += kWords;
    text.resize(bytes);
    return text;
}

std::string OrdinaryLines(std::size_t bytes) {
    std::string text;
    text.reserve(bytes + 100);
    const std::string line = Words(70) + "\r\n";
    while (text.size() < bytes) text += line;
    return text;
}

std::string WriteFile(const QTemporaryDir& dir, const std::string& bytes) {
    const std::string path = dir.path().toStdString() + "/texto.txt";
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

long StatusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
    return -1;
}

// Resets the peak resident size to the current one (Linux 4.0 and later).
void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

struct Window {
    Window() : form(TheCatalogue(), cues) {
        cues.SetSoundOn(false);
        form.show();
        QApplication::processEvents();
    }
    QtCuePlayer cues;
    ModalWatcher closeBoxes;
    TForm1 form;
};

// Types the next expected character through the main window.
void TypeNext(TForm1& form) {
    const unsigned char next = form.Engine().NextCharacter();
    const QString text = cp1252::ToQString(std::string(1, static_cast<char>(next)));
    const int key = next == ' ' ? int(Qt::Key_Space) : int(text.toUpper().at(0).unicode());
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&form, &press);
    QApplication::processEvents();
}

// Every key of a long stretch of the line, timed with its repaint; the keys that moved the
// display to the next chunk are reported apart.
void KeysOnLine(benchmark::State& state, const std::string& fileText) {
    Window w;
    QTemporaryDir dir;
    const std::string path = WriteFile(dir, fileText);
    std::vector<double> keys, chunkChanges;
    double cpuSeconds = 0;
    for (auto _ : state) {
        const LessonState& lesson = w.form.Engine().State();
        const bool nearTheEnd = lesson.NLinea == lesson.LineCount() &&
                                lesson.PosEnLinea + 200 > int(lesson.CurrentLine.size());
        if (!lesson.LessonActive() || nearTheEnd) w.form.Engine().LoadTextFile(path, false);
        const QString shown = w.form.Area().LineToCopy();
        const std::clock_t cpuStart = std::clock();
        const auto start = std::chrono::steady_clock::now();
        TypeNext(w.form);
        const double micros =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count();
        cpuSeconds += double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        (w.form.Area().LineToCopy() != shown ? chunkChanges : keys).push_back(micros);
    }
    auto median = [](std::vector<double>& v) {
        if (v.empty()) return 0.0;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    state.counters["key_median_us"] = median(keys);
    state.counters["chunk_change_median_us"] = median(chunkChanges);
    state.counters["chunk_change_max_us"] = chunkChanges.empty() ? 0 : chunkChanges.back();
    state.counters["cpu_per_key_us"] = cpuSeconds * 1e6 / double(state.iterations());
}

void BM_KeysOnShortLines(benchmark::State& state) { KeysOnLine(state, OrdinaryLines(100000)); }
BENCHMARK(BM_KeysOnShortLines)->Iterations(2000)->Unit(benchmark::kMicrosecond);

void BM_KeysOnOneMegabyteLine(benchmark::State& state) { KeysOnLine(state, Words(1 << 20)); }
BENCHMARK(BM_KeysOnOneMegabyteLine)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// The display moving on to a new chunk of a 1 MB line, without the repaint it asks for.
void BM_ChunkChangeOnOneMegabyteLine(benchmark::State& state) {
    Window w;
    QTemporaryDir dir;
    const std::string text = Words(1 << 20);
    w.form.Engine().LoadTextFile(WriteFile(dir, text), false);
    int start = 1;
    for (auto _ : state) {
        w.form.Engine().ShowLineFrom(start);
        start = (start + 997) % int(text.size());
    }
}
BENCHMARK(BM_ChunkChangeOnOneMegabyteLine)->Unit(benchmark::kMicrosecond);

// Loading through the main window until its first line is shown; memory is the peak resident
// size during the load above the resident size before it, against the file's size.
void LoadFile(benchmark::State& state, const std::string& fileText) {
    Window w;
    QTemporaryDir dir;
    const std::string path = WriteFile(dir, fileText);
    double seconds = 0;
    long peakAboveIdle = 0;
    for (auto _ : state) {
        w.form.Engine().LoadBuiltInLesson(0);
        QApplication::processEvents();
        ResetPeakMemory();
        const long idle = StatusKiB("VmRSS:");
        const auto start = std::chrono::steady_clock::now();
        w.form.Engine().LoadTextFile(path, false);
        QApplication::processEvents();
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        peakAboveIdle = StatusKiB("VmHWM:") - idle;
    }
    state.counters["load_s"] = seconds;
    state.counters["file_MB"] = double(fileText.size()) / (1 << 20);
    state.counters["peak_above_idle_MB"] = double(peakAboveIdle) / 1024;
    state.counters["peak_per_file_size"] = double(peakAboveIdle) * 1024 / double(fileText.size());
}

void BM_LoadOneLineFile(benchmark::State& state) {
    LoadFile(state, Words(std::size_t(state.range(0)) << 20));
}
BENCHMARK(BM_LoadOneLineFile)->Arg(50)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LoadOrdinaryLinesFile(benchmark::State& state) {
    LoadFile(state, OrdinaryLines(std::size_t(state.range(0)) << 20));
}
BENCHMARK(BM_LoadOrdinaryLinesFile)->Arg(50)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
