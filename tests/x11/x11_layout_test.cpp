// The main window and its guides on an X server whose keyboard is Latin American: keys pressed
// through XTEST (xdotool) are judged as typed, the keyboard window lights the Latin-American keys,
// and a switch of the server's layout while the lesson runs redraws the guide at once. Run by
// run_on_x11_desktop.sh, which starts the server with the latam layout.
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>
#include <vector>

#include "catalogue.h"
#include "cp1252.h"
#include "cue_player.h"
#include "fonts.h"
#include "main_menu.h"
#include "modal_watcher.h"
#include "painted_image.h"
#include "tform1.h"
#include "tfteclado.h"

namespace {

using Keys = std::vector<Key>;

// The keys of the main block the keyboard window shows lit just now.
Keys LitKeys(TFTeclado& keyboard) {
    const QImage image = keyboard.grab().toImage();
    const QColor lit(kHighlightColour.r, kHighlightColour.g, kHighlightColour.b);
    Keys keys;
    for (int i = 0; i < KeyIndex(kFirstKeypadKey); ++i) {
        const Key key = static_cast<Key>(i);
        if (DominantColour(image, keyboard.KeyRect(key).adjusted(3, 3, -3, -3)) == lit)
            keys.push_back(key);
    }
    return keys;
}

QString Names(const Keys& keys) {
    QStringList names;
    for (Key key : keys) names << QString::fromLatin1(KeyName(key));
    return names.join(QLatin1Char(' '));
}

// The blink shows the keys every other tick: wait for a lit half.
QString LitHalf(TFTeclado& keyboard) {
    Keys keys;
    for (int tries = 0; tries < 20 && keys.empty(); ++tries) {
        keys = LitKeys(keyboard);
        if (keys.empty()) QTest::qWait(50);
    }
    std::sort(keys.begin(), keys.end());
    return Names(keys);
}

QString Sorted(Keys keys) {
    std::sort(keys.begin(), keys.end());
    return Names(keys);
}

bool SetServerLayout(const QString& layout) {
    return QProcess::execute(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), layout}) == 0;
}

// xdotool key names: it finds each keysym on the server's keyboard and holds what it needs.
void PressKeys(const QString& keys) {
    const QStringList arguments =
        QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40")} +
        keys.split(QLatin1Char(' '));
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), arguments), 0);
}

}  // namespace

class X11LayoutTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            QSKIP("needs an X server (run_on_x11_desktop.sh starts one)");
    }

    void latamKeysAreTypedAndLitAndAServerSwitchRedrawsTheGuide() {
        QtCuePlayer cues;
        cues.SetSoundOn(false);
        TForm1 form(catalogue, cues);
        ModalWatcher watcher;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.Menu().mnuTecladoDelSistema->isChecked());
        QTRY_COMPARE(form.ActiveLayout().Name(), std::string("latam"));
        TFTeclado& keyboard = form.Keyboard();
        QTRY_VERIFY(keyboard.isVisible());
        QCOMPARE(keyboard.LayoutCaption(), QStringLiteral("Teclado: Latinoamérica"));

        // Longer than what is typed: the end of the lesson would reset the counters.
        const QString line = QStringLiteral("¿Café @ pingüino? @a fin");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("leccion.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(cp1252::FromQString(line + QStringLiteral("\r\n")).c_str());
        file.close();
        QVERIFY(!form.Engine().LoadTextFile(path.toStdString(), false).has_value());

        // On the Latin-American keyboard "¿" has a key of its own, left of the Backspace.
        QCOMPARE(LitHalf(keyboard), Sorted({Key::AE12}));
        form.activateWindow();
        QTRY_VERIFY(QGuiApplication::focusWindow() == form.windowHandle());
        PressKeys(QStringLiteral(
            "questiondown C a f dead_acute e space at space p i n g dead_diaeresis u i n o "
            "question space"));
        const LessonState& state = form.Engine().State();
        QTRY_COMPARE_WITH_TIMEOUT(state.PosEnLinea, 19, 10000);
        QCOMPARE(state.NErrores, 0);
        QCOMPARE(state.NAciertos, 18);
        // "@" is AltGr+Q there.
        QCOMPARE(LitHalf(keyboard), Sorted({Key::AD01, Key::RALT}));

        // The desktop switches to Spain's layout mid-lesson: the same "@" moves to AltGr+2.
        QVERIFY(SetServerLayout(QStringLiteral("es")));
        QTRY_COMPARE(keyboard.LayoutCaption(), QStringLiteral("Teclado: España"));
        QCOMPARE(form.ActiveLayout().Name(), std::string("es"));
        QCOMPARE(LitHalf(keyboard), Sorted({Key::AE02, Key::RALT}));
        PressKeys(QStringLiteral("at a"));
        QTRY_COMPARE_WITH_TIMEOUT(state.NAciertos, 20, 10000);
        QCOMPARE(state.NErrores, 0);
        QVERIFY2(watcher.texts.isEmpty(), qPrintable(watcher.texts.join(QLatin1Char('|'))));
    }

    void serverLayoutWeCannotDrawIsToldOnce() {
        QVERIFY(SetServerLayout(QStringLiteral("us")));
        QtCuePlayer cues;
        cues.SetSoundOn(false);
        ModalWatcher watcher;
        TForm1 form(catalogue, cues);
        form.show();
        QTRY_COMPARE(watcher.texts.size(), 1);
        QVERIFY(watcher.texts.front().contains(QStringLiteral("(us)")));
        QCOMPARE(form.ActiveLayout().Name(), std::string("es"));
        QVERIFY(SetServerLayout(QStringLiteral("latam")));
        QTRY_COMPARE(form.ActiveLayout().Name(), std::string("latam"));
        QVERIFY(SetServerLayout(QStringLiteral("us")));
        QTest::qWait(300);
        QCOMPARE(watcher.texts.size(), 1);
        QCOMPARE(form.ActiveLayout().Name(), std::string("es"));
    }

  private:
    Catalogue catalogue;
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tecleon"));
    InstallDesignFonts();
    X11LayoutTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "x11_layout_test.moc"
