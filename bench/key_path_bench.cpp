/*
 * Measures a key press at three depths: through the whole main window with its repaint, through
 * the typing engine alone, and in the line fitting that depends on font widths. The window
 * benchmark asks the engine for the next expected character, turns it into a Qt key event and
 * times its delivery. The program has its own main because widgets and font measuring need a
 * QApplication, and the design fonts must be installed before any benchmark runs.
 */
#include <benchmark/benchmark.h>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <algorithm>
#include <chrono>
#include <vector>

#include "catalogue.h"
#include "cp1252.h"
#include "cue_player.h"
#include "font_measurer.h"
#include "fonts.h"
#include "line_layout.h"
#include "modal_watcher.h"
#include "tform1.h"
#include "typing_area.h"

namespace {

// Built on first use and shared by the benchmarks, so its loading is paid once.
const Catalogue& TheCatalogue() {
    static const Catalogue catalogue;
    return catalogue;
}

// Matches the typing area's initial display font: Courier New, bold, 37 pixels.
QFont DesignFont() {
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(37);
    font.setBold(true);
    return font;
}

void ReportLatencies(benchmark::State& state, std::vector<double>& micros) {
    // Without samples the median index and back() would read outside the vector. The sort below
    // reorders the caller's own samples.
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["max_us"] = micros.back();
}

// Types the next expected character of the lesson, whatever it is.
QKeyEvent KeyFor(unsigned char c, QEvent::Type type) {
    const QString text = cp1252::ToQString(std::string(1, static_cast<char>(c)));
    // Qt's codes for Latin letters equal the Unicode value of the capital, so 'a' gives 0x41,
    // Qt::Key_A, and 0xF1 gives 0xD1, Qt::Key_Ntilde.
    const int key = c == ' ' ? int(Qt::Key_Space) : int(text.toUpper().at(0).unicode());
    return QKeyEvent(type, key, Qt::NoModifier, text);
}

// Stands for the screen reader's bridge: reads the name of what changed.
void ReadChangedName(QAccessibleEvent* event) {
    // An event may have no interface to offer, so the pointer is tested before the name is read.
    if (QAccessibleInterface* target = event->accessibleInterface())
        benchmark::DoNotOptimize(target->text(QAccessible::Name));
}

// The whole path of one key in the main window: event, engine, and the repaint it asks for;
// with the argument 1 while a screen reader listens.
void BM_MainWindowKeyPath(benchmark::State& state) {
    const bool screenReader = state.range(0) == 1;
    // Both settings belong to the whole process, not to this form, so they are set for either
    // argument and undone at the end; otherwise the next benchmark would inherit them.
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(screenReader);
    QAccessible::installUpdateHandler(screenReader ? ReadChangedName : nullptr);
    QtCuePlayer cues;
    cues.SetSoundOn(false);
    ModalWatcher closeBoxes;  // the low-resolution notice of a small offscreen screen
    TForm1 form(TheCatalogue(), cues);
    form.show();
    QApplication::processEvents();
    std::vector<double> micros;
    for (auto _ : state) {
        // Reload before the last line, so no results window opens.
        const LessonState& lesson = form.Engine().State();
        // Reloading happens before the clock is read, so it stays out of the reported latencies,
        // though the library's own time per iteration includes it.
        if (!lesson.LessonActive() || lesson.NLinea == lesson.LineCount())
            form.Engine().LoadBuiltInLesson(10);
        const unsigned char next = form.Engine().NextCharacter();
        const auto start = std::chrono::steady_clock::now();
        QKeyEvent press = KeyFor(next, QEvent::KeyPress);
        QApplication::sendEvent(&form, &press);
        // Delivery alone only runs the handlers; this runs the repaints they left in the queue, so
        // the sample covers them too.
        QApplication::processEvents();
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    ReportLatencies(state, micros);
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
    QAccessible::installUpdateHandler(nullptr);
}
BENCHMARK(BM_MainWindowKeyPath)->Arg(0)->Arg(1)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// The engine alone over whole lessons, with the real display font.
void BM_EngineKeyWithFontMeasurer(benchmark::State& state) {
    QtCuePlayer cues;
    cues.SetSoundOn(false);
    TForm1 form(TheCatalogue(), cues);
    form.resize(1880, 600);
    TypingEngine& engine = form.Engine();
    // Qt holds back a hidden widget's resize event until it is shown, and this form never is, so
    // the engine gets its width directly.
    engine.SetTypingAreaWidth(1880);
    for (auto _ : state) {
        const LessonState& lesson = engine.State();
        if (!lesson.LessonActive() || lesson.NLinea == lesson.LineCount())
            engine.LoadBuiltInLesson(10);
        engine.FormKeyPress(TypedKey::Char(engine.NextCharacter()));
    }
}
BENCHMARK(BM_EngineKeyWithFontMeasurer)->Unit(benchmark::kMicrosecond);

void BM_FitChunk300(benchmark::State& state) {
    FontMeasurer measurer(DesignFont());
    std::string line;
    while (line.size() < 300) line += "palabra ";
    // The loop stops at 38 words of 8 characters, 304 in all; cutting to 300 leaves the last word
    // as "pala".
    line.resize(300);
    for (auto _ : state) benchmark::DoNotOptimize(FitChunk(line, 1862, true, measurer));
}
BENCHMARK(BM_FitChunk300)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Comes first because it takes Qt's own options out of argc and argv, leaving the rest for the
    // benchmark library to parse.
    QApplication app(argc, argv);
    InstallDesignFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
