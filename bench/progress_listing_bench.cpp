/*
 * Times three operations of the progress store on one generated file: listing the names, opening
 * the user dialog and saving one user. LargeFile builds the file on its first call and gives the
 * same path afterwards, so all three share it. The save is registered last, so by default the two
 * reading benchmarks run before it writes.
 */
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <string>

#include "progress_store.h"
#include "tfusuarios.h"

namespace {

constexpr int kUsers = 196000;

// A progress file of kUsers users saved by the program (about 20 MB), written once.
const QString& LargeFile() {
    // Declared before path because the lambda uses it; being static, it keeps the file until the
    // program exits.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("UsuariosTecleon.ini"));
        std::string text;
        for (int i = 0; i < kUsers; ++i) {
            // With a six-digit number a section takes 113 bytes, 24 of heading and 89 of values,
            // so 196000 of them make about 22 MB.
            text +=
                "[Alumno n\xFA"
                "mero " +
                std::to_string(i) + "]\r\n";
            text +=
                "NLeccion=3\r\nNAciertos=212\r\nNErrores=9\r\nNSegundos=184\r\nNLinea=4\r\n"
                "PosEnLinea=17\r\nNCurso=0\r\n";
        }
        // Closed by its destructor when the lambda returns, so the text is written out before a
        // store opens the path.
        QFile out(file);
        if (out.open(QIODevice::WriteOnly)) out.write(text.data(), qint64(text.size()));
        return file;
    }();
    return path;
}

void BM_ListUsersOfALargeFile(benchmark::State& state) {
    ProgressStore store(LargeFile());
    for (auto _ : state) benchmark::DoNotOptimize(store.UserNames());
    state.counters["users"] = double(store.UserNames().size());
    state.counters["file_MB"] = double(QFileInfo(LargeFile()).size()) / 1e6;
}
BENCHMARK(BM_ListUsersOfALargeFile)->Iterations(5)->Unit(benchmark::kMillisecond);

// "Abrir usuario existente...": from the show to a list the learner can scroll.
void BM_OpenUserDialogOnALargeFile(benchmark::State& state) {
    ProgressStore store(LargeFile());
    TFUsuarios dialog(store);
    dialog.SetMode(UserDialogMode::Open);
    int listed = 0;
    for (auto _ : state) {
        dialog.show();
        QApplication::processEvents();
        // Found by object name, which the dialog's combo box must keep, since findChild gives null
        // for an unknown one.
        listed = dialog.findChild<QComboBox*>(QStringLiteral("CBUsuarios"))->count();
        state.PauseTiming();
        // Hidden outside the timing, so that each pass starts from a closed dialog.
        dialog.hide();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["listed"] = listed;
}
BENCHMARK(BM_OpenUserDialogOnALargeFile)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_SaveIntoALargeFile(benchmark::State& state) {
    ProgressStore store(LargeFile());
    // User 98000 exists and stands halfway through the generated sections, numbered 0 to 195999.
    UserProgress progress{
        "Alumno n\xFA"
        "mero 98000",
        4,
        1,
        2,
        3,
        4,
        5,
        0};
    for (auto _ : state) benchmark::DoNotOptimize(store.Save(progress));
}
BENCHMARK(BM_SaveIntoALargeFile)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
