/*
 * Plays the three game windows with key strokes, clicks and ticks, then reads what their controls,
 * timers, sound cues and game state show. Stroke sends the keys to the focused control, and the
 * tests call the tick methods themselves, so a game moves on without waiting for its timers,
 * though these run and may also tick while events are processed. The windows share the cues of the
 * test class and, but for the repaint test, its scripted random; init renews both. A window is
 * shown before anything is typed, and Enter starts the run. The minimising test is blocked inside
 * ShowGameWindow, so it queues its steps beforehand.
 */
#include <QtTest/qtestspontaneevent.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "engine_fakes.h"
#include "fonts.h"
#include "game_fakes.h"
#include "game_window.h"
#include "group_label.h"
#include "shipped_layouts.h"
#include "modal_watcher.h"
#include "sprite_text.h"
#include "tfjuegoagua.h"
#include "tfletraescurridiza.h"
#include "tfletranavegante.h"

namespace {

// The static keeps the layouts alive until the program ends, so the reference stays valid for
// every window built with it.
const KeyboardLayout& Spain() {
    static const ShippedLayouts layouts;
    return layouts.Spain();
}

// The widget that gets the keys of the window: its focused control, or the window itself.
QWidget* KeyTarget(QWidget& window) {
    // focusWidget() is the window's own record of its focus and does not need the window to be the
    // active one on the desktop. A recorded control that is not visible does not count.
    QWidget* focus = window.focusWidget();
    return focus && focus->isVisible() ? focus : &window;
}

// Looks up the target again for the release, because the press may have moved the focus or hidden
// the control, as Enter does when it starts a game.
void Stroke(QWidget& window, int key, const QString& text) {
    QTest::sendKeyEvent(QTest::Press, KeyTarget(window), Qt::Key(key), text, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, KeyTarget(window), Qt::Key(key), text, Qt::NoModifier);
}

// Types text as on a Spanish keyboard: 'á' by the acute dead key and 'a'.
void Type(QWidget& window, const QString& text) {
    // Works one character at a time and leaves the joining of accent and vowel to the window. "ás"
    // becomes three strokes: the dead key with no text, A with "a", and S with "s".
    for (QChar c : text) {
        if (c == QChar(0xE1)) {
            Stroke(window, Qt::Key_Dead_Acute, {});
            c = QLatin1Char('a');
        }
        // Qt's codes for letters are those of the capitals, so 'd' goes out as key 0x44, while the
        // text keeps the case that was asked for.
        Stroke(window, c.toUpper().unicode(), QString(c));
    }
}

void PressEnter(QWidget& window) { Stroke(window, Qt::Key_Return, QStringLiteral("\r")); }
void PressEsc(QWidget& window) { Stroke(window, Qt::Key_Escape, QStringLiteral("\x1b")); }

// Finds a control by object name anywhere below the window. An unknown name gives null after a
// warning; callers here use the result directly, so the warning is what tells which name was
// wrong.
template <typename T>
T* Child(QWidget& window, const char* name) {
    T* child = window.findChild<T*>(QLatin1String(name));
    if (!child) qWarning("no control %s", name);
    return child;
}

QString LabelText(QWidget& window, const char* name) { return Child<QLabel>(window, name)->text(); }

// The timer must exist under that name, since the result of the search is used at once.
bool TimerActive(QWidget& window, const char* name) {
    return window.findChild<QTimer*>(QLatin1String(name))->isActive();
}

// Chooses own letters: unticks CheckLetras and types them into the letters box.
void UseOwnLetters(QWidget& window, const QString& letters) {
    // The click toggles, so the window must be shown with CheckLetras still ticked; a second call
    // on the same window would tick it again. A check that fails here marks the test as failed but
    // returns from this helper alone.
    QTest::mouseClick(Child<QCheckBox>(window, "CheckLetras"), Qt::LeftButton);
    QLineEdit* box = Child<QLineEdit>(window, "EditLetras");
    QVERIFY(box->isVisible());
    QCOMPARE(window.focusWidget(), box);
    // Type adds to what the box holds, so any text already there has to go first.
    box->clear();
    Type(window, letters);
}

// Waits for the window system to expose the window, as the clicks, focus and visibility checks
// that follow need it on screen.
void Show(QWidget& window) {
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
}

// Gathers what the paint events of a widget ask to repaint.
class PaintRecorder : public QObject {
  public:
    // Watches this one widget, not its children, and adds up the regions of all its paint events
    // in the widget's own coordinates. Create it after pending repaints are done, or those count
    // too.
    explicit PaintRecorder(QWidget* widget) { widget->installEventFilter(this); }
    QRegion painted;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
        // False lets the event go on to the widget, which still paints itself.
        return false;
    }
};

int Count(const std::vector<Cue>& cues, Cue cue) {
    return static_cast<int>(std::count(cues.begin(), cues.end(), cue));
}

// Everything a game window shows of its run: each control's place, visibility and text, and
// which timers are running.
QStringList Shown(QWidget& window) {
    // Two calls give equal lists only if nothing listed has changed, so a comparison before and
    // after an event needs no knowledge of the single controls.
    QStringList shown;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        QString text;
        // The three kinds of control that carry text are told apart by cast; others are listed
        // with an empty text but still with their place and visibility.
        if (auto* label = qobject_cast<QLabel*>(control))
            text = label->text();
        else if (auto* sprite = dynamic_cast<SpriteText*>(control))
            text = sprite->Text();
        else if (auto* group = dynamic_cast<GroupLabel*>(control))
            text = group->Text();
        const QRect place = control->geometry();
        // isVisibleTo asks whether the control would be visible if the window were, so minimising
        // the window does not by itself change the entry.
        shown << QStringLiteral("%1 %2 %3,%4 %5x%6 %7")
                     .arg(control->objectName())
                     .arg(control->isVisibleTo(&window))
                     .arg(place.x())
                     .arg(place.y())
                     .arg(place.width())
                     .arg(place.height())
                     .arg(text);
    }
    // Only running timers are listed: a stopped one shows up as an entry less.
    for (QTimer* timer : window.findChildren<QTimer*>())
        if (timer->isActive()) shown << timer->objectName();
    return shown;
}

// What a desktop sends when the window is minimised and restored from outside; sendEvent would
// clear the mark, so the event goes to notify as the platform's own do.
void SendSpontaneous(QWidget& window, QEvent&& event) {
    // The mark makes spontaneous() true for the receiver. The event may be a temporary, because
    // notify delivers it before returning.
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(&window, &event);
}

}  // namespace

// The windows refer to the cues and random held here, and each test's window is a local that is
// gone before init replaces them for the next one.
class GamesUiTest : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test calls this before each test and again before each row of a table, so no row sees the
    // sounds or the spent random script of another.
    void init() {
        cues.played.clear();
        random = ScriptedRandom();
    }

    // One run from start to close: type a group away, let another one fall to the bottom, stop
    // with Esc. The steps build on each other, so their order matters.
    void RainIsPlayedByKeysAndTimers() {
        WordSource words("uno dos");
        TFJuegoAgua window(words, random, cues, Spain());
        Show(window);
        QCOMPARE(window.windowTitle(), QStringLiteral("Lluvia de letras"));
        QCOMPARE(window.size(), QSize(597, 418));
        QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(LabelText(window, "Label8"),
                 QStringLiteral("Debe teclear cada grupo ó palabra  antes de que llegue abajo"));
        QCOMPARE(Child<QWidget>(window, "PanelJuego")->size(), QSize(577, 289));
        // The water's timer already runs before any game, unlike the timers of the groups, and it
        // stops when the window closes.
        QVERIFY(TimerActive(window, "TimerAgua"));
        QVERIFY(!TimerActive(window, "Timer1"));

        UseOwnLetters(window, QStringLiteral("ásdfghjk"));
        QCOMPARE(Child<QLineEdit>(window, "EditLetras")->text(), QStringLiteral("ásdfghjk"));
        PressEnter(window);
        QVERIFY(Child<QPushButton>(window, "BtnTerminar")->isVisible());
        QVERIFY(!Child<QPushButton>(window, "BtnComenzar")->isVisible());
        QVERIFY(!Child<QWidget>(window, "PanelConLetras")->isVisible());
        for (const char* timer : {"Timer1", "Timer2", "Timer3", "Timer4", "Timer5"})
            QVERIFY(TimerActive(window, timer));
        // A reference to the window's own game, so the reads further down see the state of that
        // moment and not that of the start.
        const RainGame& game = window.Game();
        // The game keeps its text as single bytes in Windows-1252, where á is E1; the scripted
        // random makes the first group that letter four times.
        QCOMPARE(game.Group(0).text, std::string("\xE1\xE1\xE1\xE1"));

        // Drops the sounds made so far, so that the count of four Acierto below stands for the
        // four strokes of á.
        cues.played.clear();
        for (int i = 0; i < 3; ++i) window.TimerTimer(0);
        Type(window, QStringLiteral("ááá"));
        // Three of the four letters are typed: the group is still there but already in its other
        // colour.
        QCOMPARE(Child<GroupLabel>(window, "Label1")->Colour(), QColor(85, 85, 255));
        Type(window, QStringLiteral("á"));
        QCOMPARE(LabelText(window, "LabelPuntos"), QStringLiteral("1"));
        // The fourth letter finishes the group: it scores a point and goes back above the play
        // area, hence the negative top.
        QCOMPARE(game.Group(0).top, -45);
        QCOMPARE(Count(cues.played, Cue::Acierto), 4);

        while (game.Lost() == 0) window.TimerTimer(1);
        // The loop before this ticks the second group alone, with nothing typed, until it is lost;
        // the first loss raises the water to 35 pixels.
        QCOMPARE(LabelText(window, "LabelErrores"), QStringLiteral("1"));
        QCOMPARE(Child<QWidget>(window, "PanelAgua")->height(), 35);
        QCOMPARE(cues.played.back(), Cue::Fallo);

        PressEsc(window);
        QVERIFY(Child<QPushButton>(window, "BtnComenzar")->isVisible());
        QVERIFY(Child<QWidget>(window, "PanelConLetras")->isVisible());
        QVERIFY(!TimerActive(window, "Timer1"));
        window.close();
        QVERIFY(!TimerActive(window, "TimerAgua"));
    }

    // CBConPalabras overrules the letter controls without unticking them, so the clicks go through
    // both states of CheckLetras.
    void RealWordsHideTheLetterControls() {
        WordSource words("tres seis");
        TFJuegoAgua window(words, random, cues, Spain());
        Show(window);
        auto* check = Child<QCheckBox>(window, "CheckLetras");
        auto* realWords = Child<QCheckBox>(window, "CBConPalabras");
        auto* box = Child<QLineEdit>(window, "EditLetras");
        QTest::mouseClick(realWords, Qt::LeftButton);
        QVERIFY(!check->isVisible());
        QTest::mouseClick(realWords, Qt::LeftButton);
        QVERIFY(check->isVisible());
        QVERIFY(!box->isVisible());  // all letters still ticked
        QTest::mouseClick(check, Qt::LeftButton);
        QVERIFY(box->isVisible());
        // Own letters are still chosen here, yet the box and its label must go, since real words
        // make them pointless.
        QTest::mouseClick(realWords, Qt::LeftButton);
        QVERIFY(!box->isVisible());
        QVERIFY(!Child<QLabel>(window, "LabelLetras")->isVisible());
        PressEnter(window);  // no letters are asked for with real words
        const std::string first = window.Game().Group(0).text;
        // Either word will do, as the test does not fix which one the source gives first.
        QVERIFY(first == "tres" || first == "seis");
        QVERIFY(window.Game().Falling());
    }

    // Ticks all five groups in turn with nothing typed, so every group is lost until the game
    // itself stops falling.
    void RainFloodsAndShowsTheGameOverPicture() {
        WordSource words("uno dos");
        TFJuegoAgua window(words, random, cues, Spain());
        Show(window);
        PressEnter(window);
        while (window.Game().Falling())
            for (int i = 0; i < 5; ++i) window.TimerTimer(i);
        QVERIFY(Child<QWidget>(window, "ImgJuegoTerminado")->isVisible());
        // The water stands on the floor of the play area: -14 + 303 = 289, the height of
        // PanelJuego, with its top 14 pixels above the visible part.
        QCOMPARE(Child<QWidget>(window, "PanelAgua")->geometry(), QRect(0, -14, 577, 303));
        QVERIFY(Child<QPushButton>(window, "BtnComenzar")->isVisible());
    }

    void ARefusalStopsEveryTimerBeforeItsMessage_data() {
        QTest::addColumn<QString>("game");
        QTest::newRow("rain at the start") << QStringLiteral("agua");
        QTest::newRow("slippery letter at its first tick") << QStringLiteral("escurridiza");
        QTest::newRow("sailing letter at the first key") << QStringLiteral("navegante");
    }
    // Three letters are too few in every game, but each finds out at another moment: on Enter, at
    // the first tick or at the first key. The rows bring each game to that point.
    void ARefusalStopsEveryTimerBeforeItsMessage() {
        QFETCH(QString, game);
        WordSource words("uno dos");
        std::unique_ptr<GameForm> window;
        if (game == QStringLiteral("agua"))
            window = std::make_unique<TFJuegoAgua>(words, random, cues, Spain());
        else if (game == QStringLiteral("escurridiza"))
            window = std::make_unique<TFLetraEscurridiza>(random, cues, Spain());
        else
            window = std::make_unique<TFLetraNavegante>(random, cues, Spain());
        Show(*window);
        QStringList runningAtMessage;
        // Runs while the message is open, the one moment at which a timer left running would show.
        // The box must be closed here, or the call that opened it would not return.
        ModalWatcher watcher([&](QWidget* box) {
            // TimerAgua is left out because it also runs when no game is on.
            for (QTimer* timer : window->findChildren<QTimer*>())
                if (timer->isActive() && timer->objectName() != QStringLiteral("TimerAgua"))
                    runningAtMessage << timer->objectName();
            box->close();
        });
        UseOwnLetters(*window, QStringLiteral("abc"));
        PressEnter(*window);
        if (game == QStringLiteral("escurridiza"))
            static_cast<TFLetraEscurridiza*>(window.get())->Timer1Timer();
        if (game == QStringLiteral("navegante")) Type(*window, QStringLiteral("a"));
        QTRY_COMPARE(watcher.texts,
                     QStringList{QStringLiteral("Mínimo 8 letras distintas, listillo...")});
        QCOMPARE(runningAtMessage, QStringList());
        QVERIFY(window->StartButton()->isVisible());
    }

    void SlipperyLetterIsPlayedByKeysAndTimers() {
        TFLetraEscurridiza window(random, cues, Spain());
        Show(window);
        QCOMPARE(window.size(), QSize(617, 283));
        QCOMPARE(LabelText(window, "LabelMax"), QStringLiteral("Puntación máxima alcanzada:"));
        QCOMPARE(LabelText(window, "LabelMensaje"),
                 QStringLiteral("Finaliza el juego cuando quieras pulsando la tecla ESC\n\rCuantos "
                                "más puntos consigas, mayor será la dificultad"));
        UseOwnLetters(window, QStringLiteral("ásdfghjk"));
        PressEnter(window);
        QVERIFY(TimerActive(window, "Timer1"));
        QVERIFY(Child<QPushButton>(window, "ButtonComenzar")->isVisible());  // until the first tick
        window.Timer1Timer();
        SpriteText* letter = Child<SpriteText>(window, "LabelLetra");
        QCOMPARE(letter->Text(), QStringLiteral("á"));
        QCOMPARE(letter->Colour(), QColor(0, 0, 128));
        QVERIFY(Child<QPushButton>(window, "ButtonTerminar")->isVisible());
        // The letter counts as a negative point from the tick that shows it, before any key has
        // been pressed.
        QCOMPARE(LabelText(window, "LabelNegativos"), QStringLiteral("Puntos negativos:\t1"));
        QCOMPARE(window.findChild<QTimer*>(QStringLiteral("Timer1"))->interval(), 3000);

        Type(window, QStringLiteral("á"));
        QCOMPARE(letter->Colour(), QColor(255, 0, 0));
        window.Timer1Timer();
        QCOMPARE(LabelText(window, "LabelPositivos"), QStringLiteral("Puntos positivos:\t1"));
        QCOMPARE(LabelText(window, "LabelMax"), QStringLiteral("Puntuación máxima alcanzada: 0"));
        // Only the top left corner has to lie inside the window.
        QVERIFY(window.rect().contains(letter->geometry().topLeft()));

        PressEsc(window);
        QVERIFY(!TimerActive(window, "Timer1"));
        QVERIFY(Child<QWidget>(window, "PanelNLetras")->isVisible());
    }

    void SailingLetterIsPlayedByKeysAndTimers() {
        TFLetraNavegante window(random, cues, Spain());
        Show(window);
        QCOMPARE(window.size(), QSize(616, 303));
        QCOMPARE(LabelText(window, "Label1"),
                 QStringLiteral(
                     "Si las letras llegan a la parte izquierda de la ventana habrás perdido"));
        UseOwnLetters(window, QStringLiteral("ásdfghjk"));
        cues.played.clear();
        PressEnter(window);
        Type(window, QStringLiteral("á"));  // two ticks first, then the key
        SpriteText* row = Child<SpriteText>(window, "StaticText1");
        QCOMPARE(row->Text(), QStringLiteral("á"));
        // QRect::right() is the last column inside, so the row of a 616 pixel wide window ends at
        // 615, flush with the edge.
        QCOMPARE(row->geometry().right(), window.width() - 1);
        QCOMPARE(LabelText(window, "LabelPuntuacion"), QStringLiteral("Puntos positivos:\t1"));
        QCOMPARE(LabelText(window, "LabelMax"), QStringLiteral("Puntación máxima alcanzada: 1"));
        QCOMPARE(cues.played, std::vector<Cue>{Cue::Acierto});

        while (TimerActive(window, "Timer1")) window.Timer1Timer();
        // The loop before this ticks until the game stops its own timer. By then the untyped
        // letters have made the row as wide as the window.
        QVERIFY(row->width() >= window.width());
        QVERIFY(row->Text().size() > 2);
        QVERIFY(Child<QPushButton>(window, "ButtonComenzar")->isVisible());
        QVERIFY(!Child<QPushButton>(window, "ButtonTerminar")->isVisible());
        // Still the one sound of the typed letter: losing adds none.
        QCOMPARE(cues.played, std::vector<Cue>{Cue::Acierto});
    }

    void ATickRepaintsOnlyWhatMoved_data() {
        QTest::addColumn<QString>("game");
        QTest::newRow("rain groups over the play area") << QStringLiteral("agua");
        QTest::newRow("slippery letter over the marble") << QStringLiteral("escurridiza");
        QTest::newRow("sailing row over the marble") << QStringLiteral("navegante");
    }
    void ATickRepaintsOnlyWhatMoved() {
        QFETCH(QString, game);
        WordSource words("uno dos");
        GameRandom seeded(5);
        std::unique_ptr<GameForm> window;
        // The tick methods belong to the concrete windows, so each branch keeps a typed pointer
        // for the tick while the unique_ptr owns the window.
        std::function<void()> tick;
        QString background = QStringLiteral("PaintBox1");
        QStringList moving;
        if (game == QStringLiteral("agua")) {
            auto* rain = new TFJuegoAgua(words, seeded, cues, Spain());
            window.reset(rain);
            tick = [rain] { rain->TimerTimer(0); };
            background = QStringLiteral("PanelJuego");
            // The other groups' timers may tick meanwhile.
            moving = {QStringLiteral("Label1"), QStringLiteral("Label2"), QStringLiteral("Label3"),
                      QStringLiteral("Label4"), QStringLiteral("Label5")};
        } else if (game == QStringLiteral("escurridiza")) {
            auto* slippery = new TFLetraEscurridiza(seeded, cues, Spain());
            window.reset(slippery);
            tick = [slippery] { slippery->Timer1Timer(); };
            moving = {QStringLiteral("LabelLetra")};
        } else {
            auto* sailing = new TFLetraNavegante(seeded, cues, Spain());
            window.reset(sailing);
            tick = [sailing] { sailing->Timer1Timer(); };
            moving = {QStringLiteral("StaticText1")};
        }
        Show(*window);
        PressEnter(*window);
        // The first tick brings the game into motion and its repaints are then flushed, so the
        // recorder sees those of the second tick.
        tick();
        QApplication::processEvents();
        auto places = [&] {
            QRegion region;
            for (const QString& name : moving)
                region += window->findChild<QWidget*>(name)->geometry();
            return region;
        };
        // Must be taken before the tick. A letter 20 pixels wide going from x 100 to 110 may
        // repaint columns 100 to 129: the place it left and the one it took.
        const QRegion before = places();
        PaintRecorder recorder(window->findChild<QWidget*>(background));
        tick();
        QApplication::processEvents();
        // Without this check a tick that painted nothing would pass the next one.
        QVERIFY(!recorder.painted.isEmpty());
        QCOMPARE(recorder.painted - (before + places()), QRegion());
    }

    void AMinimisedGameRunsOnAndKeepsTheLessonClockHeld_data() {
        QTest::addColumn<QString>("game");
        QTest::addColumn<bool>("throughWindowState");
        // Two rows for each game: a real change of window state, and the bare hide and show events
        // for platforms that send just those.
        for (const char* game : {"agua", "escurridiza", "navegante"}) {
            QTest::addRow("%s minimised and restored by the desktop", game)
                << QString::fromLatin1(game) << true;
            QTest::addRow("%s gets a spontaneous hide and show", game)
                << QString::fromLatin1(game) << false;
        }
    }
    void AMinimisedGameRunsOnAndKeepsTheLessonClockHeld() {
        QFETCH(QString, game);
        QFETCH(bool, throughWindowState);
        WordSource words("uno dos");
        std::unique_ptr<GameForm> window;
        std::function<void()> tick;
        if (game == QStringLiteral("agua")) {
            auto* rain = new TFJuegoAgua(words, random, cues, Spain());
            window.reset(rain);
            tick = [rain] { rain->TimerTimer(0); };
        } else if (game == QStringLiteral("escurridiza")) {
            auto* slippery = new TFLetraEscurridiza(random, cues, Spain());
            window.reset(slippery);
            tick = [slippery] { slippery->Timer1Timer(); };
        } else {
            auto* sailing = new TFLetraNavegante(random, cues, Spain());
            window.reset(sailing);
            tick = [sailing] { sailing->Timer1Timer(); };
        }
        FakeClock clock;
        clock.running = true;
        QStringList before, after;
        bool playing = false;
        bool heldAfterRestoring = false;
        bool closedByTheTest = false;
        // ShowGameWindow does not return until the window closes, so the steps wait in the event
        // loop it runs. The captured locals outlive them because this function is blocked
        // meanwhile.
        QTimer::singleShot(0, window.get(), [&] {
            PressEnter(*window);
            tick();
            tick();
            playing = window->StartButton()->isHidden();
            before = Shown(*window);
            if (throughWindowState) {
                window->showMinimized();
                window->showNormal();
            } else {
                SendSpontaneous(*window, QHideEvent());
                SendSpontaneous(*window, QShowEvent());
            }
            after = Shown(*window);
            // Still inside the hold only if the minimising did not end it.
            QTimer::singleShot(0, window.get(), [&] {
                heldAfterRestoring = !clock.running;
                closedByTheTest = true;
                // Closing the window is what lets ShowGameWindow return to the checks.
                window->close();
            });
        });
        ShowGameWindow(*window, clock);
        QVERIFY(playing);
        QCOMPARE(after, before);
        QVERIFY2(closedByTheTest, "minimising ended the hold on the lesson clock");
        QVERIFY(heldAfterRestoring);
        // Once the window is closed the lesson clock must be running again, as it was before.
        QVERIFY(clock.running);
    }

    // Unticking CheckLetras shows "Letras:" and its box beside it, in the design fonts.
    void OwnLettersRowLeavesEveryTextUncovered() {
        // The widths below depend on the font, so the fonts must be in place before the windows
        // are built.
        InstallDesignFonts();
        WordSource words("uno");
        TFJuegoAgua rain(words, random, cues, Spain());
        TFLetraEscurridiza slippery(random, cues, Spain());
        TFLetraNavegante sailing(random, cues, Spain());
        for (QWidget* window : std::initializer_list<QWidget*>{&rain, &slippery, &sailing}) {
            Show(*window);
            QTest::mouseClick(Child<QCheckBox>(*window, "CheckLetras"), Qt::LeftButton);
            auto* check = Child<QCheckBox>(*window, "CheckLetras");
            auto* label = Child<QLabel>(*window, "LabelLetras");
            auto* box = Child<QLineEdit>(*window, "EditLetras");
            const QString name = window->windowTitle();
            // sizeHint is the room the text needs, whatever width the control was given: a box at
            // x 10 that needs 90 pixels allows a label from x 100 on.
            QVERIFY2(check->x() + check->sizeHint().width() <= label->x(), qPrintable(name));
            QVERIFY2(label->x() + label->sizeHint().width() <= box->x(), qPrintable(name));
            // right() is the last column inside, hence the strict comparison with the parent's
            // width.
            QVERIFY2(box->geometry().right() < box->parentWidget()->width(), qPrintable(name));
            window->close();
        }
    }

    void SettingsSurviveClosingAndOpeningAgain() {
        TFLetraEscurridiza window(random, cues, Spain());
        Show(window);
        UseOwnLetters(window, QStringLiteral("qwertyui"));
        // The third choice, so that keeping it cannot be mistaken for falling back to the first.
        Child<QGroupBox>(window, "RadioGroupModalidad")->findChildren<QRadioButton*>()[2]->click();
        PressEnter(window);
        window.Timer1Timer();
        window.close();
        QVERIFY(!TimerActive(window, "Timer1"));
        Show(window);
        QCOMPARE(Child<QLineEdit>(window, "EditLetras")->text(), QStringLiteral("qwertyui"));
        QVERIFY(Child<QLineEdit>(window, "EditLetras")->isVisible());
        QVERIFY(Child<QGroupBox>(window, "RadioGroupModalidad")
                    ->findChildren<QRadioButton*>()[2]
                    ->isChecked());
        QCOMPARE(Child<SpriteText>(window, "LabelLetra")->Text(), QString());  // shown anew
        // The counts of the last run stay on show until a new one begins.
        QCOMPARE(LabelText(window, "LabelNegativos"), QStringLiteral("Puntos negativos:\t1"));
    }

  private:
    RecordingCues cues;
    ScriptedRandom random;
};

// Makes the main function with a QApplication. The moc file is included because the Q_OBJECT class
// is defined in this source and not in a header.
QTEST_MAIN(GamesUiTest)
#include "games_ui_test.moc"
