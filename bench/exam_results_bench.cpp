// The exam results window with a 5,000-character exam: how long it takes to open (filled,
// shown and painted once) and to follow one scroll step; the page built when every key was
// wrong, and from 1 MB and 4 MB of such markup.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <vector>

#include "catalogue.h"
#include "exam_page.h"
#include "tcoloredlabel.h"
#include "text_lines.h"
#include "tfresultadosexamen.h"

namespace {

using Clock = std::chrono::steady_clock;

// Exam 3 (4995 characters) as copied, and as typed with the second key of every line wrong,
// or with every key wrong.
ExamResults ExamThree(bool everyKeyWrong) {
    std::vector<std::string> lines = SplitLines(Catalogue().Exam(3));
    PrepareLines(lines);
    ExamResults results{{}, {}, "PPM: 187", "N\xBA de errores: 81 (1%)", "Nota: 81 (sobre 100)"};
    for (const std::string& line : lines) {
        results.originalText += line + '\r';
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (everyKeyWrong || i == 1)
                results.typedMarkup += "<C:red>W<C:lime>";
            else
                results.typedMarkup += line[i];
        }
        results.typedMarkup += "</>";
    }
    return results;
}

// Ends the window's modal loop once its typed text has been painted.
class CloseAfterFirstPaint : public QObject {
  public:
    CloseAfterFirstPaint(TFResultadosExamen& window, Clock::time_point& painted)
        : window_(window), painted_(painted) {
        window.TypedLabel().installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            QTimer::singleShot(0, &window_, [this] {
                painted_ = Clock::now();
                window_.accept();
            });
        }
        return false;
    }
    void Reset() { done_ = false; }

  private:
    TFResultadosExamen& window_;
    Clock::time_point& painted_;
    bool done_ = false;
};

void BM_ExamResultsOpen(benchmark::State& state) {
    const ExamResults results = ExamThree(state.range(0) == 1);
    TFResultadosExamen window;
    Clock::time_point painted;
    CloseAfterFirstPaint closer(window, painted);
    std::vector<double> millis;
    for (auto _ : state) {
        closer.Reset();
        const auto start = Clock::now();
        window.ShowExamResults(results);
        millis.push_back(std::chrono::duration<double, std::milli>(painted - start).count());
    }
    std::sort(millis.begin(), millis.end());
    state.counters["median_ms"] = millis[millis.size() / 2];
    state.counters["max_ms"] = millis.back();
}
BENCHMARK(BM_ExamResultsOpen)->Arg(0)->Arg(1)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_ExamResultsScrollStep(benchmark::State& state) {
    TFResultadosExamen window;
    // Once the window is on the screen.
    QTimer::singleShot(200, &window, [&] {
        auto* box = window.findChild<QScrollArea*>(QStringLiteral("SBCopiado"));
        QScrollBar* bar = box->verticalScrollBar();
        std::vector<double> micros;
        int step = bar->singleStep();
        for (auto _ : state) {
            if (bar->value() + step > bar->maximum() || bar->value() + step < 0) step = -step;
            const auto start = Clock::now();
            bar->setValue(bar->value() + step);
            // The whole box, as a scroll by a page or a drag of the thumb repaints it.
            box->viewport()->repaint();
            micros.push_back(
                std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        }
        std::sort(micros.begin(), micros.end());
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["max_us"] = micros.back();
        window.accept();
    });
    window.ShowExamResults(ExamThree(false));
}
BENCHMARK(BM_ExamResultsScrollStep)->Iterations(200)->Unit(benchmark::kMicrosecond);

void BM_ExamPageEveryKeyWrong(benchmark::State& state) {
    const ExamResults results = ExamThree(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            BuildExamPage({results.ppm, results.errores, results.nota}, results.typedMarkup));
}
BENCHMARK(BM_ExamPageEveryKeyWrong)->Unit(benchmark::kMillisecond);

// Exam 3 typed with every key wrong, over and over until the markup holds megabytes MB.
void BM_ExamPageOfMegabytes(benchmark::State& state) {
    const std::string exam = ExamThree(true).typedMarkup;
    std::string markup;
    while (markup.size() < static_cast<std::size_t>(state.range(0)) << 20) markup += exam;
    for (auto _ : state) benchmark::DoNotOptimize(BuildExamPage({}, markup));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * markup.size()));
}
BENCHMARK(BM_ExamPageOfMegabytes)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
