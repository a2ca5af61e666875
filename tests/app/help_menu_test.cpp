/*
 * Drives the help menu of the main window and checks what its items open and what the lesson clock
 * does meanwhile. Trigger does the common work: it fires an item, notes the name of the modal
 * window and the state of the clock, and closes the window. QtTest calls init and cleanup around
 * every test, so each starts with a new form and a silent cue player. One test points
 * TECLEON_MODULES_DIR at a folder of its own, and the variable has to be put back before the next
 * test runs.
 */
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "cue_player.h"
#include "main_menu.h"
#include "modal_watcher.h"
#include "settings.h"
#include "small_catalogue.h"
#include "tfacercahttp.h"
#include "tform1.h"
#include "url_recorder.h"

namespace {

// The defaults mean that no window was seen. clockRunning starts as true, so a test that wants the
// clock held also fails when nothing opened.
struct Opened {
    QString window;
    bool clockRunning = true;
};

// Triggers item and closes whatever window of ours it opens modally; the about window types its
// address at full speed first.
Opened Trigger(QAction* item, LessonClock& clock) {
    Opened opened;
    QTimer poll;
    // The timer ticks in the event loop of the modal window, while trigger below has not yet
    // returned. An item that runs no such loop leaves opened at its defaults.
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        QWidget* window = QApplication::activeModalWidget();
        if (!window || !window->isVisible()) return;
        poll.stop();
        if (auto* about = qobject_cast<TFAcercahttp*>(window)) about->SetStepIntervals(1, 1);
        // Read before the close, as the clock is expected to run again once the window is gone.
        opened = {window->objectName(), clock.IsRunning()};
        window->close();
    });
    poll.start(5);
    item->trigger();
    return opened;
}

}  // namespace

class HelpMenuTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        cues_ = std::make_unique<QtCuePlayer>();
        cues_->SetSoundOn(false);
        form_ = std::make_unique<TForm1>(catalogue_, *cues_);
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }
    // The form was built on *cues_, so it has to go first.
    void cleanup() {
        form_.reset();
        cues_.reset();
    }

    void windowsOpenHoldingTheLessonClock_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::newRow("Acerca de Tecleon...") << "mnuAcerca"
                                              << "TFAcercahttp";
        QTest::newRow("Consejos posturales...") << "mnuConsejos"
                                                << "TFConsejos";
        QTest::newRow("Comprobar actualizaciones...") << "mnuComprobarActualizaciones"
                                                      << "TFActualizar";
    }

    void windowsOpenHoldingTheLessonClock() {
        QFETCH(QString, item);
        QFETCH(QString, window);
        UrlRecorder browser;
        MainMenu& m = form_->Menu();
        QAction* action = item == QStringLiteral("mnuAcerca")     ? m.mnuAcerca
                          : item == QStringLiteral("mnuConsejos") ? m.mnuConsejos
                                                                  : m.mnuComprobarActualizaciones;
        QVERIFY(action->isEnabled());
        form_->Clock().Start();
        const Opened opened = Trigger(action, form_->Clock());
        QCOMPARE(opened.window, window);
        QVERIFY(!opened.clockRunning);
        QVERIFY(form_->Clock().IsRunning());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    // /proc/self/maps lists the files mapped into this process, which proves that the shared
    // library was really loaded. The kernel lists resolved paths, so TECLEON_MODULES_DIR must name
    // the folder without symbolic links.
    void theUpdateWindowIsLoadedFromItsModule() {
        const Opened opened = Trigger(form_->Menu().mnuComprobarActualizaciones, form_->Clock());
        QCOMPARE(opened.window, QStringLiteral("TFActualizar"));
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        QVERIFY(maps.readAll().contains(
            QFile::encodeName(qEnvironmentVariable("TECLEON_MODULES_DIR")) + "/tecleon_update.so"));
    }

    // The rows put three things in the place of tecleon_update.so: no file, a few bytes that are
    // no library, and a real library that is the wrong one.
    void anUnusableModuleIsReportedAndTheProgramCarriesOn_data() {
        QTest::addColumn<QString>("installed");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << QString() << "no se encuentra el archivo tecleon_update.so";
        QTest::newRow("not a library") << "basura"
                                       << "no se ha podido cargar";
        QTest::newRow("another module") << "tecleon_print.so"
                                        << "no es el módulo esperado";
    }
    void anUnusableModuleIsReportedAndTheProgramCarriesOn() {
        QFETCH(QString, installed);
        QFETCH(QString, reason);
        const QString built = qEnvironmentVariable("TECLEON_MODULES_DIR");
        QTemporaryDir folder;
        const QString module = folder.filePath(QStringLiteral("tecleon_update.so"));
        if (installed == QStringLiteral("basura")) {
            // The file is closed, and so flushed, at the end of this block, before the form tries
            // to load it.
            QFile junk(module);
            QVERIFY(junk.open(QIODevice::WriteOnly));
            junk.write("basura");
        } else if (!installed.isEmpty()) {
            QVERIFY(QFile::copy(built + QLatin1Char('/') + installed, module));
        }
        qputenv("TECLEON_MODULES_DIR", QFile::encodeName(folder.path()));
        // A failed QVERIFY or QCOMPARE returns from the test at once, so only a guard puts the
        // folder back for the tests that follow on that path too.
        const auto restore =
            qScopeGuard([&] { qputenv("TECLEON_MODULES_DIR", QFile::encodeName(built)); });
        auto form = std::make_unique<TForm1>(catalogue_, *cues_);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        {
            // The braces end this watcher before Trigger runs below, which closes windows with its
            // own timer.
            ModalWatcher watcher;
            form->Menu().mnuComprobarActualizaciones->trigger();
            QCOMPARE(watcher.texts.size(), 1);
            const QString text = watcher.texts[0].simplified();  // the box wraps long lines
            QVERIFY2(text.startsWith(
                         QStringLiteral("No se puede usar la búsqueda de actualizaciones: ")),
                     qPrintable(text));
            QVERIFY2(text.contains(reason), qPrintable(text));
            QVERIFY(text.endsWith(QStringLiteral("Vuelva a instalar Tecleon.")));
        }
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        // Once the module is back, the next try opens the window.
        qputenv("TECLEON_MODULES_DIR", QFile::encodeName(built));
        // The form is the one that has just failed, so this passes only if it looks for the module
        // again and does not keep the failure.
        const Opened opened = Trigger(form->Menu().mnuComprobarActualizaciones, form->Clock());
        QCOMPARE(opened.window, QStringLiteral("TFActualizar"));
    }

    // Here Trigger must come back with no window name, since the item hands an address to the
    // browser. The recorder has to exist before the item fires in order to catch it.
    void extraLessonsOpenInTheBrowserWithTheClockRunning() {
        UrlRecorder browser;
        form_->Clock().Start();
        const Opened opened = Trigger(form_->Menu().mnuDescargarLeccionesExtra, form_->Clock());
        QCOMPARE(opened.window, QString());
        QVERIFY(form_->Clock().IsRunning());
        QCOMPARE(browser.opened, QStringList{QString::fromUtf8(HomePageAddress) +
                                             QStringLiteral("curso/leccionesextra.html")});
    }

  private:
    Catalogue catalogue_ = SmallCatalogue();
    std::unique_ptr<QtCuePlayer> cues_;
    std::unique_ptr<TForm1> form_;
};

std::unique_ptr<QObject> MakeHelpMenuTest() { return std::make_unique<HelpMenuTest>(); }
#include "help_menu_test.moc"
