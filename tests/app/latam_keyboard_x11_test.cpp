#include <QApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <fstream>
#include <memory>

#include "catalogue.h"
#include "cp1252.h"
#include "cue_player.h"
#include "fonts.h"
#include "keyboard_painter.h"
#include "private_x_server.h"
#include "results_panel.h"
#include "tfteclado.h"
#include "tform1.h"

// Last: Xlib's macros (None, Bool, Status) break Qt's headers.
// clang-format off
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <X11/extensions/XTest.h>
// clang-format on

// The real program on an X server whose keyboard is the Latin-American one: the keys a learner
// presses there reach the lesson through the server's own keymap, dead keys included.

namespace {

PrivateXServer* server = nullptr;

// Presses keys as a keyboard does, through the XTEST extension of a connection of our own.
class XKeyboard {
  public:
    XKeyboard() : display_(XOpenDisplay(server->Display().c_str())) {}
    ~XKeyboard() {
        if (display_) XCloseDisplay(display_);
    }
    // The key that gives keysym, with the modifiers held while it goes down.
    void Strike(KeySym keysym, std::initializer_list<KeySym> held = {}) {
        for (KeySym modifier : held) Send(modifier, true);
        Send(keysym, true);
        Send(keysym, false);
        for (KeySym modifier : held) Send(modifier, false);
        XSync(display_, False);
    }

  private:
    void Send(KeySym keysym, bool down) {
        const KeyCode code = XKeysymToKeycode(display_, keysym);
        QVERIFY2(code != 0, qPrintable(QStringLiteral("no key gives keysym %1").arg(keysym, 0, 16)));
        XTestFakeKeyEvent(display_, code, down ? True : False, CurrentTime);
    }
    ::Display* display_;
};

bool IsLit(TFTeclado& keyboard, Key key) {
    const QImage image = keyboard.grab().toImage();
    const QPoint middle = keyboard.KeyRect(key).adjusted(3, 3, -3, -3).bottomRight();
    const QColor seen = image.pixelColor(middle);
    return seen == QColor(kHighlightColour.r, kHighlightColour.g, kHighlightColour.b);
}

}  // namespace

class LatamKeyboardX11Test : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        if (!server->Problem().empty()) QSKIP(server->Problem().c_str());
        cues_ = std::make_unique<QtCuePlayer>();
        cues_->SetSoundOn(false);
        form_ = std::make_unique<TForm1>(catalogue_, *cues_);
        form_->SetKeyboardLayout(form_->Layouts().LatinAmerica());
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        form_->activateWindow();
        QTRY_VERIFY(form_->isActiveWindow());
    }
    void cleanup() {
        form_.reset();
        cues_.reset();
    }

    // "¿" plain right of the apostrophe, "@" AltGr+Q, "é" the acute dead key right of "P"
    // then "e", "ü" the same key with Shift then "u"; the keyboard window lights latam's keys.
    void ALineTypedOnTheLatinAmericanKeyboardIsJudgedRight() {
        QTemporaryDir dir;
        const std::string path = dir.path().toStdString() + "/latam.txt";
        std::ofstream(path, std::ios::binary) << cp1252::FromUtf8("¿@éü fin");
        QVERIFY(!form_->Engine().LoadTextFile(path, false));
        TFTeclado& keyboard = form_->Keyboard();
        XKeyboard keys;

        keys.Strike(XK_questiondown);
        QTRY_COMPARE(form_->Engine().State().NAciertos, 1);
        QTRY_VERIFY(IsLit(keyboard, Key::AD01) && IsLit(keyboard, Key::RALT));
        QVERIFY(!IsLit(keyboard, Key::AE02));

        keys.Strike(XK_q, {XK_ISO_Level3_Shift});
        QTRY_COMPARE(form_->Engine().State().NAciertos, 2);
        QTRY_VERIFY(IsLit(keyboard, Key::AD11) && IsLit(keyboard, Key::AD03));
        QVERIFY(!IsLit(keyboard, Key::AC11));

        keys.Strike(XK_dead_acute);
        keys.Strike(XK_e);
        keys.Strike(XK_dead_diaeresis, {XK_Shift_L});
        keys.Strike(XK_u);
        QTRY_COMPARE(form_->Engine().State().NAciertos, 4);
        QCOMPARE(form_->Engine().State().NErrores, 0);
        QCOMPARE(form_->Results().Shown().errores, cp1252::FromUtf8("Nº de errores: 0 (0%)"));
        QTRY_VERIFY(IsLit(keyboard, Key::SPCE));
    }

  private:
    Catalogue catalogue_;
    std::unique_ptr<QtCuePlayer> cues_;
    std::unique_ptr<TForm1> form_;
};

int main(int argc, char** argv) {
    PrivateXServer xserver;
    server = &xserver;
    if (xserver.Problem().empty()) {
        if (!OnPath("setxkbmap")) {
            std::printf("skipped: no setxkbmap (Debian package x11-xkb-utils)\n");
            return 0;
        }
        const int rc = QProcess::execute(QStringLiteral("setxkbmap"),
                                         {QStringLiteral("-display"),
                                          QString::fromStdString(xserver.Display()),
                                          QStringLiteral("latam")});
        if (rc != 0) {
            std::printf("setxkbmap latam failed (%d)\n", rc);
            return 1;
        }
        qputenv("DISPLAY", QByteArray::fromStdString(xserver.Display()));
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        // The test skips itself with the reason; Qt still needs a platform to start on.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tecleon"));
    InstallDesignFonts();
    LatamKeyboardX11Test test;
    return QTest::qExec(&test, argc, argv);
}

#include "latam_keyboard_x11_test.moc"
