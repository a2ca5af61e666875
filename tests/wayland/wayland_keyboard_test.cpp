// Keys pressed on a Spanish keyboard reach the lesson through a Wayland compositor: the
// compositor's keymap gives the letters, Shift levels and dead keys, Qt's Wayland platform turns
// them into key events, and the main window composes and judges them. Run by
// run_on_wayland_desktop.sh, which starts the compositor on a virtual X screen whose keyboard
// xdotool presses.
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "catalogue.h"
#include "cp1252.h"
#include "cue_player.h"
#include "fonts.h"
#include "modal_watcher.h"
#include "tform1.h"
#include "tfteclado.h"

class WaylandKeyboardTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QStringLiteral("wayland"))
            QSKIP("needs Qt's Wayland platform and a compositor with a keyboard");
    }

    void init() {
        cues = std::make_unique<QtCuePlayer>();
        cues->SetSoundOn(false);
        form = std::make_unique<TForm1>(catalogue, *cues);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    void cleanup() {
        form.reset();
        cues.reset();
    }

    void spanishKeysAndDeadKeysAreJudgedAsTyped_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("keys");  // xdotool key names; it adds the Shift they need
        QTest::addColumn<int>("typed");
        QTest::newRow("letters, ñ and Shift levels")
            << QStringLiteral("¿Ñu? asdf ñlkj.")
            << QStringLiteral("questiondown Ntilde u question space a s d f space ntilde l k j")
            << 14;
        QTest::newRow("acute and diaeresis dead keys")
            << QStringLiteral("Canción pingüino ÁÜ.")
            << QStringLiteral(
                   "C a n c i dead_acute o n space p i n g dead_diaeresis u i n o "
                   "space dead_acute A dead_diaeresis U")
            << 19;
    }

    void spanishKeysAndDeadKeysAreJudgedAsTyped() {
        QFETCH(QString, line);
        QFETCH(QString, keys);
        QFETCH(int, typed);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("leccion.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(cp1252::FromQString(line + QStringLiteral("\r\n")).c_str());
        file.close();
        QVERIFY(!form->Engine().LoadTextFile(path.toStdString(), false).has_value());
        QCOMPARE(cp1252::ToQString(form->Engine().State().CurrentLine), line);

        ModalWatcher watcher;
        // The compositor hands the keyboard to the new windows in its own time.
        QTRY_VERIFY_WITH_TIMEOUT(QGuiApplication::focusWindow() != nullptr, 10000);
        const QStringList xdotool =
            QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("30")} +
            keys.split(QLatin1Char(' '));
        QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), xdotool), 0);
        const LessonState& state = form->Engine().State();
        QTRY_COMPARE_WITH_TIMEOUT(state.PosEnLinea, typed + 1, 10000);
        QCOMPARE(state.NErrores, 0);
        QCOMPARE(state.NAciertos, typed);
        QVERIFY(watcher.texts.isEmpty());
    }

    // The compositor's keymap is the X server's, which setxkbmap switches under it.
    void compositorsLayoutIsFollowed() {
        QTRY_COMPARE_WITH_TIMEOUT(form->ActiveLayout().Name(), std::string("es"), 10000);
        QCOMPARE(form->Keyboard().LayoutCaption(), QStringLiteral("Teclado: España"));
        const auto setLayout = [](const char* layout) {
            return QProcess::execute(QStringLiteral("setxkbmap"),
                                     {QStringLiteral("-layout"), QString::fromLatin1(layout)});
        };
        QCOMPARE(setLayout("latam"), 0);
        QTRY_COMPARE_WITH_TIMEOUT(form->ActiveLayout().Name(), std::string("latam"), 10000);
        QCOMPARE(form->Keyboard().LayoutCaption(), QStringLiteral("Teclado: Latinoamérica"));
        QCOMPARE(setLayout("es"), 0);
        QTRY_COMPARE_WITH_TIMEOUT(form->ActiveLayout().Name(), std::string("es"), 10000);
    }

  private:
    Catalogue catalogue;
    std::unique_ptr<QtCuePlayer> cues;
    std::unique_ptr<TForm1> form;
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tecleon"));
    InstallDesignFonts();
    WaylandKeyboardTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "wayland_keyboard_test.moc"
