/*
 * Polls the windows from a timer until all three are on screen, then makes one pass of checks and
 * ends the program. StartSmokeTest returns at once, so nothing happens until the caller runs the
 * event loop. A failed step writes its reason to stderr and asks for exit code 1; a full pass
 * reports to stdout and closes the main window.
 */
#include "smoke_test.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>
#include <QTimer>
#include <QWindow>
#include <memory>

#include "cp1252.h"
#include "exam_printing.h"
#include "on_demand_module.h"
#include "progress_store.h"
#include "tfmanos.h"
#include "tform1.h"
#include "tfteclado.h"
#include "update_module.h"

namespace {

constexpr int kPollMs = 20;
constexpr int kPatienceMs = 20000;

bool OnScreen(QWidget& window) {
    // A widget can count as visible before the window system shows it, so exposure decides. The
    // handle is null until the native window exists, hence the test before it is used.
    return window.isVisible() && window.windowHandle() && window.windowHandle()->isExposed();
}

void Fail(const QString& what) {
    QTextStream(stderr) << "tecleon --smoke-test: " << what << Qt::endl;
    // exit() only tells the event loop to leave and then returns, so callers must return right
    // after Fail.
    QCoreApplication::exit(1);
}

void Check(TForm1& form) {
    const LessonState& state = form.Engine().State();
    if (state.NLeccion != 1 || state.CurrentLine.empty())
        return Fail(QStringLiteral("la lección 1 no está cargada"));
    // Opening for appending creates a missing file and leaves an existing one as it was.
    const QString progressPath = ProgramProgressStore().Path();
    QFile progress(progressPath);
    if (!progress.open(QIODevice::Append))
        return Fail(QStringLiteral("no se puede escribir %1: %2")
                        .arg(progressPath, progress.errorString()));
    progress.close();
    for (const auto& [file, factory] : {std::pair{kUpdateModule, kUpdateModuleFactory},
                                        std::pair{kPrintModule, kPrintModuleFactory}}) {
        QString reason;
        OnDemandModule module(QString::fromLatin1(file), factory, QString());
        if (!module.Load(&reason)) return Fail(reason);
    }
    QTextStream out(stdout);
    out << "Lección 1 cargada: " << cp1252::ToQString(state.CurrentLine) << Qt::endl;
    out << "Ventanas en pantalla: principal, teclado, manos" << Qt::endl;
    out << "Módulos: " << kUpdateModule << ", " << kPrintModule << Qt::endl;
    out << "Sistema de ventanas: " << QGuiApplication::platformName() << Qt::endl;
    out << "Progreso en: " << progressPath << Qt::endl;
    form.close();
}

}  // namespace

bool SmokeTestRequested(const QStringList& arguments) {
    return arguments.contains(QStringLiteral("--smoke-test"));
}

void StartSmokeTest(TForm1& form) {
    auto* poll = new QTimer(&form);
    // Shared because the count must outlive this function and a non-mutable lambda cannot change
    // its own copies.
    auto waited = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, &form, [&form, poll, waited] {
        const bool allShown = OnScreen(form) && OnScreen(form.Keyboard()) && OnScreen(form.Hands());
        // Each tick without all three windows adds 20 ms; the 1000th reaches 20000, is no longer
        // below the limit and falls through to the failure.
        if (!allShown && (*waited += kPollMs) < kPatienceMs) return;
        // The timer repeats, so it is stopped before the checks; a later tick would run them
        // again.
        poll->stop();
        if (!allShown)
            return Fail(
                QStringLiteral("la ventana principal y las dos guías no llegaron a "
                               "verse en pantalla"));
        Check(form);
    });
    poll->start(kPollMs);
}
