/*
 * Opens the main window on a screen too narrow for it and checks that the program warns, leaves
 * both guides switched off and still keeps the width its menus need. It has its own main, as the
 * screen size belongs to the whole process.
 */
#include <QAction>
#include <QApplication>
#include <QTest>

#include "catalogue.h"
#include "cue_player.h"
#include "fonts.h"
#include "main_menu.h"
#include "modal_watcher.h"
#include "tform1.h"

// Runs on the offscreen platform's own screen, exactly 800 pixels wide.
class SmallScreenTest : public QObject {
    Q_OBJECT
  private slots:
    void WarnsAndLeavesTheGuidesOff() {
        const Catalogue catalogue;
        QtCuePlayer cues;
        cues.SetSoundOn(false);
        TForm1 form(catalogue, cues);
        // Has to exist before show, so that the warning is recorded and closed.
        ModalWatcher watcher;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_COMPARE(watcher.texts,
                     QStringList{QStringLiteral("La resolución de la pantalla es demasiado baja.\n"
                                                "Se recomienda un resolución de 1024x768")});
        QVERIFY(!form.Menu().mnuTeclado->isChecked());
        QVERIFY(!form.Menu().mnuManos->isChecked());
        QCOMPARE(form.width(), 767);  // 800 - 40 is narrower than the menus need
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallDesignFonts();
    SmallScreenTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "small_screen_test.moc"
