/*
 * Drives the results window through a real event loop and checks what it shows, what it saves and
 * how it closes. ShowResults returns only once the window has closed, so the tests queue their
 * actions on timers beforehand and look at the outcome afterwards. SaveReportTo is also called
 * directly on a window that has already been shown, because the report it writes comes from that
 * showing. Saved files are compared byte for byte with ReportFileText, inside one temporary folder
 * shared by the tests.
 */
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

#include "fonts.h"
#include "modal_watcher.h"
#include "tfresultados.h"

namespace {

// Accents are given as single bytes here, such as BA for º, and the window is expected to show
// them as proper letters.
LessonReportInput Input(const std::string& archivo) {
    return {archivo,
            "PPM: 123",
            "Tiempo: 2 m. 5 sg.",
            "N\xBA de errores: 3 (2%)",
            "N\xBA de aciertos: 150 (98%)",
            "Nota: 85 (sobre 100)",
            "Usuario: Ana"};
}

// The marker text keeps a file that cannot be opened distinct from an empty one, so a comparison
// fails with a readable value.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

}  // namespace

// Qt Test runs the private slots as tests, in order of declaration. A slot whose name ends in
// _data fills the table for the slot of the same name, which then runs once per row.
class ReportsUiTest : public QObject {
    Q_OBJECT

  private:
    // Shows the window and runs inspect while it is open, then closes it with "&Cerrar".
    void ShowAndInspect(TFResultados& window, const LessonReportInput& input, int grade,
                        const std::function<void()>& inspect) {
        // A failed check inside inspect returns from that lambda only. The flag is still set and
        // the button still clicked, so the window closes and the test run does not hang.
        bool inspected = false;
        // Must be queued before ShowResults, which blocks; the timer fires inside that call's
        // event loop. Capturing locals by reference works because they outlive the blocking call.
        QTimer::singleShot(0, &window, [&] {
            inspect();
            inspected = true;
            window.findChild<QPushButton*>(QStringLiteral("btnCerrar"))->click();
        });
        window.ShowResults(input, grade);
        QVERIFY(inspected);
    }

    // Shared by all the tests, so a file left by one is visible to the next. The folder is deleted
    // together with this object.
    QTemporaryDir dir_;

  private slots:
    void initTestCase() { InstallDesignFonts(); }
    // One window is shown twice. The second report has to replace the first: appended text would
    // push the block count past 11.
    void showsTheRebuiltReportEveryTime() {
        TFResultados window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Resultados de la lección"));
        auto* memo = window.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
        QVERIFY(memo->isReadOnly());
        ShowAndInspect(window, Input("Lecci\xF3n 3 (Tec. Num)"), 85, [&] {
            QVERIFY(window.isModal());
            QCOMPARE(window.windowModality(), Qt::ApplicationModal);
            QCOMPARE(window.frameGeometry().size(), QSize(524, 227));
            QCOMPARE(window.findChild<QWidget*>(QStringLiteral("PanelInferior"))->height(), 44);
            QCOMPARE(window.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
                     QStringLiteral("Si desea guardar estos resultados en un archivo pulse -->"));
            QCOMPARE(window.findChild<QPushButton*>(QStringLiteral("btnGuardar"))->text(),
                     QStringLiteral("&Guardar"));
            QCOMPARE(window.windowTitle(), QStringLiteral("Resultados para: Lección 3 (Tec. Num)"));
            QCOMPARE(memo->document()->blockCount(), 11);
            QStringList lines = memo->toPlainText().split(QLatin1Char('\n'));
            QCOMPARE(lines[0],
                     QStringLiteral("Resultados para: Lección 3 (Tec. Num) del curso Tecleon"));
            QVERIFY(lines[1].startsWith(QStringLiteral("Realizado el ")));
            // ShowResults takes no time argument, so the exact date is unknown here. The final M
            // fits both AM and PM.
            QVERIFY(lines[1].endsWith(QStringLiteral("M")));
            QCOMPARE(lines[5], QStringLiteral("Nº de errores: 3 (2%)"));
            QCOMPARE(lines[8], QStringLiteral("Usuario: Ana"));
            QCOMPARE(lines[10],
                     QStringLiteral("Estos resultados son buenos, puedes seguir adelante."));
        });
        QVERIFY(!window.isVisible());

        // Without a user the line at index 8 is empty but still present, so the judgement remains
        // at index 10. Grade 60 is the top of the lowest band.
        LessonReportInput second = Input("notas.txt");
        second.usuario.clear();
        ShowAndInspect(window, second, 60, [&] {
            QCOMPARE(memo->document()->blockCount(), 11);
            QStringList lines = memo->toPlainText().split(QLatin1Char('\n'));
            QCOMPARE(lines[0], QStringLiteral("Resultados para: notas.txt del curso Tecleon"));
            QCOMPARE(lines[8], QString());
            QCOMPARE(lines[10],
                     QStringLiteral("Estos resultados no son buenos, deberías mejorarlos."));
        });
    }

    // Only the part after the last dot of the file name counts as the extension: "notas.2024.doc"
    // keeps ".2024", and the dot in "v1.2/notas" belongs to the folder.
    void saveGivesTheFileATxtExtension_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow(".doc replaced") << "notas.doc"
                                       << "notas.txt";
        QTest::newRow("none added") << "notas"
                                    << "notas.txt";
        QTest::newRow("dot in a folder name") << "v1.2/notas"
                                              << "v1.2/notas.txt";
        QTest::newRow("last extension only") << "notas.2024.doc"
                                             << "notas.2024.txt";
    }
    void saveGivesTheFileATxtExtension() {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        // Needed by the row that saves into a subfolder, and harmless for the others, as mkpath
        // also succeeds when the folder exists.
        QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("v1.2")));
        TFResultados window;
        // Fills the report that SaveReportTo writes. Nothing needs inspecting, so the window just
        // opens and closes.
        ShowAndInspect(window, Input("Lecci\xF3n 1"), 70, [] {});
        ModalWatcher watcher;
        QVERIFY(window.SaveReportTo(dir_.filePath(chosen)));
        QVERIFY(watcher.texts.isEmpty());
        const QByteArray bytes = Bytes(dir_.filePath(written));
        QCOMPARE(bytes, QByteArray::fromStdString(ReportFileText(window.Report())));
        QVERIFY(
            bytes.startsWith("Resultados para: Lecci\xF3n 1 del curso Tecleon\r\nRealizado el "));
        QVERIFY(
            bytes.endsWith("\r\n\r\nEstos resultados son aceptables pero te aconsejo que los "
                           "intentes mejorar.\r\n"));
        QCOMPARE(bytes.count('\n'), 11);
        // The report must exist under the new name only, with no second file under the name that
        // was chosen.
        if (chosen != written) QVERIFY(!QFile::exists(dir_.filePath(chosen)));
    }

    // The old file is created under the .txt name while the dialog is given the .doc name, so the
    // replacement happens at the name the window derives, not the one typed.
    void guardarAsksForTheFileAndReplacesWithoutAQuestion() {
        const QString target = dir_.filePath(QStringLiteral("resultado.doc"));
        const QString written = dir_.filePath(QStringLiteral("resultado.txt"));
        QFile old(written);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("antiguo");
        old.close();

        TFResultados window;
        QString title;
        ModalWatcher watcher([&](QWidget* box) {
            auto* dialog = qobject_cast<QFileDialog*>(box);
            // Closing any other box keeps an unexpected question from blocking the test in its own
            // event loop.
            if (!dialog) {
                box->close();
                return;
            }
            title = dialog->windowTitle();
            // Runs after this callback has returned, so the dialog pointer and the path are
            // captured by value. With the dialog as context, the timer is dropped if the dialog is
            // destroyed first.
            QTimer::singleShot(0, dialog, [dialog, target] {
                // Typed as the learner would; selectFile() waits for the folder to be read.
                dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(target);
                // accept() is protected in QFileDialog but public in QDialog. It is virtual, so
                // the call through the base class still runs the file dialog's own version.
                static_cast<QDialog*>(dialog)->accept();
            });
        });
        ShowAndInspect(window, Input("Lecci\xF3n 2"), 10, [&] {
            QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("btnGuardar")),
                              Qt::LeftButton);
        });
        QCOMPARE(title, QStringLiteral("Guardar resultados de la lección"));
        QCOMPARE(Bytes(written), QByteArray::fromStdString(ReportFileText(window.Report())));
        QVERIFY(!QFile::exists(target));
    }

    // Return and the keypad's Enter are different key codes in Qt, so each gets a row. The third
    // row repeats Return after OfferKeyErrors has been called, and its callback must not run.
    void enterClosesTheWindowAndOpensNoSaveDialog_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("withKeyErrors");
        QTest::newRow("Return") << int(Qt::Key_Return) << false;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << false;
        QTest::newRow("Return beside Mis errores") << int(Qt::Key_Return) << true;
    }
    // ShowAndInspect is of no use here because it clicks btnCerrar itself, while this test needs
    // the key alone to close the window.
    void enterClosesTheWindowAndOpensNoSaveDialog() {
        QFETCH(int, key);
        QFETCH(bool, withKeyErrors);
        TFResultados window;
        int keyErrorsOpened = 0;
        if (withKeyErrors) window.OfferKeyErrors([&] { ++keyErrorsOpened; });
        QStringList othersOpened;
        ModalWatcher watcher([&](QWidget* box) {
            if (box == &window) return;
            othersOpened << box->windowTitle();
            box->close();
        });
        bool leftOpen = false;
        QString focusName;
        QTimer::singleShot(0, &window, [&] {
            // Where the learner's keys go once the window is up.
            if (QTest::qWaitForWindowActive(&window) && QApplication::focusWidget())
                focusName = QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window,
                            static_cast<Qt::Key>(key));
            // If the key did not close the window, this notes the fact and closes it so that
            // ShowResults can return. If it did, the test ends sooner, and destroying the window,
            // the timer's context, cancels the callback before it can touch locals that are gone.
            QTimer::singleShot(500, &window, [&] {
                leftOpen = window.isVisible();
                window.close();
            });
        });
        window.ShowResults(Input("Lecci\xF3n 5"), 80);
        QVERIFY2(!focusName.isEmpty(), "the key went to the window, not to its focus");
        QVERIFY(!leftOpen);
        QCOMPARE(othersOpened, QStringList());
        QCOMPARE(keyErrorsOpened, 0);
    }

    void failedSaveLeavesTheOldFileWhole() {
        const QString path = dir_.filePath(QStringLiteral("lleno.txt"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("antiguo\r\n");
        old.close();
        TFResultados window;
        ShowAndInspect(window, Input("Lecci\xF3n 4"), 50, [] {});

        // A file size limit makes the write fail part way, as a full disk would.
        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit small = saved;
        // Only the soft limit is lowered, so the process may raise it again later. The first two
        // lines of the report already exceed 64 bytes.
        small.rlim_cur = 64;
        // Going over the limit raises SIGXFSZ, which by default ends the process. Once ignored,
        // the write returns an error instead, so this has to come before setrlimit.
        auto previous = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        ModalWatcher watcher;
        const bool ok = window.SaveReportTo(path);
        // Limit and signal handler are put back before the checks, because a failing QVERIFY
        // returns at once and would leave the 64-byte limit on everything that runs afterwards.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);

        QVERIFY(!ok);
        QCOMPARE(watcher.texts.size(), 1);
        // Line breaks are taken out first, so a path that is split over lines in the message is
        // still found.
        QVERIFY(watcher.texts[0].remove(QLatin1Char('\n')).contains(path));
        QCOMPARE(Bytes(path), QByteArray("antiguo\r\n"));
        // Hidden files are listed too, so a leftover partial file whose name starts with "lleno"
        // would show up.
        QCOMPARE(
            QDir(dir_.path()).entryList({QStringLiteral("lleno*")}, QDir::Files | QDir::Hidden),
            QStringList{QStringLiteral("lleno.txt")});

        // The size limit is lifted by now, so this save fails because its folder does not exist.
        // It adds one more message, taking the count from 1 to 2.
        QVERIFY(!window.SaveReportTo(dir_.filePath(QStringLiteral("no-such-folder/notas"))));
        QCOMPARE(watcher.texts.size(), 2);
    }
};

// Supplies main() with a QApplication and runs the slots above. The .moc include follows because a
// Q_OBJECT class defined in a .cpp file needs its generated code in the same translation unit.
QTEST_MAIN(ReportsUiTest)
#include "reports_ui_test.moc"
