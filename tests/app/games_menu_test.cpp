/*
 * Checks, once for each game in the list, that its menu entry opens the game's own modal window,
 * kept on top, and that the lesson clock stands still meanwhile. The data function supplies the
 * game's index; the test body then opens and closes the window twice, first with the clock running
 * and then with it stopped.
 */
#include <QAction>
#include <QPointer>
#include <QTest>
#include <memory>

#include "catalogue.h"
#include "cue_player.h"
#include "game_list.h"
#include "main_menu.h"
#include "modal_watcher.h"
#include "tform1.h"

class GamesMenuTest : public QObject {
    Q_OBJECT
  private slots:
    void EachGameOpensItsOneWindowModallyHoldingTheClock_data() {
        QTest::addColumn<int>("game");
        for (std::size_t i = 0; i < kGameCount; ++i)
            QTest::newRow(qPrintable(AllGames()[i].windowName)) << static_cast<int>(i);
    }
    void EachGameOpensItsOneWindowModallyHoldingTheClock() {
        QFETCH(int, game);
        const QString window = AllGames()[game].windowName;
        QtCuePlayer cues;
        cues.SetSoundOn(false);
        TForm1 form(catalogue, cues);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QAction* action = form.Menu().gameItems[game];
        QCOMPARE(action->text(), AllGames()[game].menuText);
        QVERIFY(action->isEnabled());

        QList<QPointer<QWidget>> opened;
        bool clockHeld = true;
        // A watcher closes a window once: one for each opening.
        auto openAndClose = [&] {
            ModalWatcher watcher([&](QWidget* box) {
                opened << box;
                // Joined with the earlier result, so one opening with the clock running spoils the
                // check for both.
                clockHeld = clockHeld && !form.Clock().IsRunning();
                box->close();
            });
            action->trigger();
        };
        form.Clock().Start();
        openAndClose();
        // The window has closed by the time trigger() returns, and the clock must be back as it
        // was: running here, still stopped after the second opening.
        QVERIFY(form.Clock().IsRunning());
        form.Clock().Stop();
        openAndClose();
        QVERIFY(!form.Clock().IsRunning());

        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened[0]->objectName(), window);
        QCOMPARE(opened[1].data(), opened[0].data());  // the same window, shown again
        QVERIFY(opened[0]->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(clockHeld);
    }

  private:
    const Catalogue catalogue;
};

std::unique_ptr<QObject> MakeGamesMenuTest() { return std::make_unique<GamesMenuTest>(); }

#include "games_menu_test.moc"
