/*
 * Exercises the painted title bar and the other clickable or draggable parts of a frameless
 * TForm1: label menus, links, moving, resizing and minimising. Input is sent as mouse and key
 * events, and results are read from the engine, the menus, the window geometry and a UrlRecorder
 * that lists the addresses opened. An open pop-up holds up the call that opened it, so a polling
 * timer is started before the click or key; it finds the active pop-up, inspects it and closes it,
 * and only then does the test go on. Each test has its own player, window and recorder, released
 * in the reverse of the order they were made.
 */
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "bottom_strip.h"
#include "cue_player.h"
#include "explanation_panel.h"
#include "hand_cursor.h"
#include "key_typing.h"
#include "main_menu.h"
#include "modal_watcher.h"
#include "panel_titulo.h"
#include "results_panel.h"
#include "settings.h"
#include "small_catalogue.h"
#include "tfmanos.h"
#include "tform1.h"
#include "tfteclado.h"
#include "title_label.h"
#include "typing_area.h"
#include "url_recorder.h"

namespace {

// The order matters, since the values are passed to LabelMenu as positions. The label after these,
// at position 7, is addressed by its number.
enum LabelMenuIndex { kUsuarios, kLecciones, kPausa, kJuegos, kOpciones, kCurso, kExamenes };

// What a pop-up shows: "-" for a separator, "[x] " before a checked item.
QStringList Shown(const QMenu* menu) {
    // Captions keep the & of their access keys, so expected texts must contain it too, as in "[x]
    // Con s&onidos de teclas".
    QStringList items;
    for (const QAction* item : menu->actions())
        items << (item->isSeparator()
                      ? QStringLiteral("-")
                      : (item->isChecked() ? QStringLiteral("[x] ") : QString()) + item->text());
    return items;
}

void Choose(QMenu* popup, const QString& caption) {
    for (QAction* item : popup->actions())
        if (item->text() == caption) {
            // Enter acts on the active item, so the item is made active first. The choice then
            // takes the keyboard's way through the pop-up instead of triggering the action
            // directly.
            popup->setActiveAction(item);
            QTest::keyClick(popup, Qt::Key_Return);
            return;
        }
    // QFAIL marks the test as failed but leaves only this function; the caller goes on, and
    // WithPopup still closes the pop-up.
    QFAIL(qPrintable(QStringLiteral("no item ") + caption));
}

// A left-button press at from, one move by delta and the release, as the window sees them.
void Drag(QWidget* part, QPoint from, QPoint delta) {
    QTest::mousePress(part, Qt::LeftButton, {}, from);
    QTest::mouseMove(part, from + delta);
    QTest::mouseRelease(part, Qt::LeftButton, {}, from + delta);
}

}  // namespace

class TitleBarTest : public QObject {
    Q_OBJECT
  private:
    // Looks the label up by object name and gives null when there is none, so a name has to match
    // exactly.
    TitleLabel* Label(const char* name) {
        return form->findChild<TitleLabel*>(QLatin1String(name));
    }
    TitleLabel* LabelMenu(int index) { return &form->Titulo().LabelMenu(index); }

    // Opens the label menu as a click does and runs act on its pop-up.
    void WithPopup(int index, std::function<void(QMenu*)> act) {
        bool ran = false;
        // Owned by the window, so a timer that never meets a pop-up is still destroyed in cleanup.
        auto* poll = new QTimer(form.get());
        connect(poll, &QTimer::timeout, poll, [poll, act, &ran] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // Returning here leaves the timer running, and the next tick tries again.
            if (!menu || !menu->isVisible()) return;
            // Deletion is deferred because the timer's own signal is being handled. It is stopped
            // before act runs, since act sends keys and may run events, and another tick would
            // call it a second time.
            poll->deleteLater();
            poll->stop();
            ran = true;
            act(menu);
            // A pop-up that act only looked at is closed here; otherwise the click below would
            // never return.
            if (menu->isVisible()) menu->close();
        });
        poll->start(5);
        QTest::mouseClick(LabelMenu(index), Qt::LeftButton);
        // Without this check a pop-up that failed to open would go unnoticed, because the
        // comparisons inside act would simply not run.
        QVERIFY(ran);
    }

    Catalogue catalogue = SmallCatalogue();
    std::unique_ptr<QtCuePlayer> cues;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<UrlRecorder> urls;

  private slots:
    void init() {
        cues = std::make_unique<QtCuePlayer>();
        cues->SetSoundOn(false);
        form = std::make_unique<TForm1>(catalogue, *cues);
        form->show();
        // Waits for an active window and not just a visible one, because without one the
        // application has no focus widget and keys for the menus may go nowhere.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        urls = std::make_unique<UrlRecorder>();
    }
    void cleanup() {
        // The recorder was made last and goes first; the window goes before the player it was
        // built with.
        urls.reset();
        form.reset();
        cues.reset();
    }

    void windowIsAFramelessTopLevelUnderAPaintedTitle() {
        QVERIFY(form->isWindow());
        QVERIFY(form->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(form->findChildren<QMenuBar*>().isEmpty());
        const PanelTitulo& titulo = form->Titulo();
        QCOMPARE(titulo.height(), 77);
        const QImage shot = form->grab().toImage();
        // ShapeTitulo is in the panel's own coordinates, while the grabbed picture starts at the
        // window's corner, so the panel's position is added.
        const QRect shape = titulo.ShapeTitulo().translated(titulo.pos());
        // Clear of every text: right of the version, above the label menus.
        const QPoint inside(shape.left() + 500, shape.top() + 8);
        QCOMPARE(shot.pixelColor(inside), QColor(0, 97, 156));
        // This point lies in the panel but outside the blue shape, and so shows the background
        // colour.
        QCOMPARE(shot.pixelColor(titulo.pos() + QPoint(4, 4)), QColor(239, 235, 222));
        QVERIFY(LabelMenu(kExamenes)->geometry().right() < shape.right());
        QCOMPARE(Label("LabelVer2")->Text(), QString::fromUtf8(ProgramVersion));
    }

    void closeAndMinimiseFollowTheRightEndOfTheTitle() {
        for (int width : {1240, 900}) {
            form->resize(width, form->height());
            // Makes sure the width was really taken and not held at a minimum, or the positions
            // below would be checked twice for the same width.
            QCOMPARE(form->width(), width);
            const QRect shape = form->Titulo().ShapeTitulo();
            TitleLabel* cerrar = Label("LabelCerrar");
            TitleLabel* minimizar = Label("LabelMinimizar");
            // left + width is used because QRect::right() is one pixel less. If the shape starts
            // at 10 and is 900 wide and the text is 20 wide, the label stands at 10 + 900 - 40 =
            // 870.
            QCOMPARE(cerrar->x(), shape.left() + shape.width() - 2 * cerrar->TextWidth());
            QCOMPARE(minimizar->x(), cerrar->x() - 2 * minimizar->TextWidth());
            // The last label menu may end to the left of the minimise label or lie wholly below
            // it; either way the two cannot overlap.
            QVERIFY(LabelMenu(7)->geometry().right() < minimizar->x() ||
                    LabelMenu(7)->geometry().top() > minimizar->geometry().bottom());
        }
    }

    void packPopUpChecksTheCurrentPackAndFollowsAChoice() {
        const QStringList packs = {
            QStringLiteral("Lecciones del curso para el teclado normal"),
            QStringLiteral("Lecciones del curso para el teclado numérico"),
            QStringLiteral("Lecciones del curso para el teclado normal (2º método)"),
            QStringLiteral("Lecciones del curso para el teclado normal (3º método)")};
        WithPopup(kCurso, [&](QMenu* popup) {
            QCOMPARE(Shown(popup), (QStringList{"[x] " + packs[0], packs[1], packs[2], packs[3]}));
            // The pop-up hangs from the lower left corner of its label, compared in screen
            // coordinates because a pop-up is a window of its own.
            QCOMPARE(popup->pos(),
                     LabelMenu(kCurso)->mapToGlobal(QPoint(0, LabelMenu(kCurso)->height())));
            Choose(popup, packs[2]);
        });
        // The choice has taken effect by the time WithPopup returns, in the engine and in the main
        // menu alike.
        QCOMPARE(form->Engine().CurrentPack(), 2);
        QVERIFY(form->Menu().packItems[2]->isChecked());
        QVERIFY(!LabelMenu(kCurso)->IsBold());
        // Opened a second time to see the mark move from the first pack to the third, with no
        // other item checked.
        WithPopup(kCurso, [&](QMenu* popup) {
            QCOMPARE(Shown(popup), (QStringList{packs[0], packs[1], "[x] " + packs[2], packs[3]}));
        });
        WithPopup(kLecciones, [&](QMenu* popup) {
            QCOMPARE(Shown(popup), Shown(form->Menu().mnuLecciones));
            Choose(popup, QStringLiteral("Lección 3"));
        });
        // Lesson 3 is taken from the pack chosen before, so the state must show both numbers.
        QCOMPARE(form->Engine().State().NLeccion, 3);
        QCOMPARE(form->Engine().State().NCurso, 2);
    }

    void optionToggledInThePopUpShowsItsNewStateNextTime() {
        const QString preview = QStringLiteral("Ver línea siguiente");
        WithPopup(kOpciones, [&](QMenu* popup) {
            QCOMPARE(Shown(popup), Shown(form->Menu().mnuOpciones));
            // contains compares whole entries, so finding the bare caption, without "[x] ", proves
            // the option is off at this point.
            QVERIFY(Shown(popup).contains(preview));
            Choose(popup, preview);
        });
        QVERIFY(form->Engine().Options().showNextLine);
        WithPopup(kOpciones, [&](QMenu* popup) {
            QVERIFY(Shown(popup).contains("[x] " + preview));
            // The sounds option is still checked although init muted the player, so SetSoundOn on
            // the player does not alter the option.
            QVERIFY(Shown(popup).contains(QStringLiteral("[x] Con s&onidos de teclas")));
        });
    }

    void pauseLabelRunsThePauseAtOnce() {
        // Must exist before the click, which returns only when the pause box has gone.
        ModalWatcher watcher;
        QTest::mouseClick(LabelMenu(kPausa), Qt::LeftButton);
        QCOMPARE(
            watcher.texts,
            QStringList{QStringLiteral("Programa en PAUSA. Pulse \"Aceptar\" para continuar")});
        QVERIFY(form->Clock().IsRunning());
    }

    void altWithAnAccessKeyOpensThatPopUpUnderItsLabel_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("label");
        QTest::addColumn<QString>("firstItem");
        // The key and label values are cast to int because test data must have exactly the type
        // declared for its column.
        QTest::newRow("Alt+U") << int(Qt::Key_U) << int(kUsuarios) << "&Abrir usuario existente...";
        QTest::newRow("Alt+L") << int(Qt::Key_L) << int(kLecciones) << "Lección 1";
        QTest::newRow("Alt+J") << int(Qt::Key_J) << int(kJuegos) << "&Lluvia de letras...";
        QTest::newRow("Alt+O") << int(Qt::Key_O) << int(kOpciones)
                               << "Descargar Lecciones Extras...";
        QTest::newRow("Alt+A") << int(Qt::Key_A) << int(7) << "Consejos posturales...";
    }
    void altWithAnAccessKeyOpensThatPopUpUnderItsLabel() {
        QFETCH(int, key);
        QFETCH(int, label);
        QFETCH(QString, firstItem);
        QString shown;
        QPoint at;
        auto* poll = new QTimer(form.get());
        connect(poll, &QTimer::timeout, poll, [&, poll] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            // The timer ends itself at the first pop-up found, so the values read below belong to
            // the one that the key opened.
            poll->deleteLater();
            poll->stop();
            shown = menu->actions().value(0)->text();
            // The position is read while the pop-up is open. The Escape after it closes the pop-up
            // and lets the keyClick that opened it return.
            at = menu->pos();
            QTest::keyClick(menu, Qt::Key_Escape);
        });
        poll->start(5);
        QTest::keyClick(form.get(), Qt::Key(key), Qt::AltModifier);
        QCOMPARE(shown, firstItem);
        QCOMPARE(at, LabelMenu(label)->mapToGlobal(QPoint(0, LabelMenu(label)->height())));
        // The lesson did not see the letter, and sees the next keys.
        const LessonState& state = form->Engine().State();
        QCOMPARE(state.NAciertos + state.NErrores, 0);
        // The lesson begins with "p0", so two hits prove that it was still waiting for its first
        // character.
        TypeKeys(form.get(), QStringLiteral("p0"));
        QCOMPARE(state.NAciertos, 2);
    }

    // Starting at the users menu, the keys lead to lessons, games, lessons, users, then round the
    // end to help and on to exams, where Escape stops. The step from lessons to games skips the
    // pause label, which has no pop-up.
    void leftAndRightWalkAlongTheLabelMenusPastThePause() {
        // Each pop-up that opens gets the next key; its first item and the chosen one are kept.
        const QList<Qt::Key> keys = {Qt::Key_Right, Qt::Key_Right, Qt::Key_Left,  Qt::Key_Left,
                                     Qt::Key_Left,  Qt::Key_Left,  Qt::Key_Escape};
        QStringList seen;
        // A QPointer turns null when the action is destroyed, so a new action that happens to get
        // the same address is not mistaken for the one already seen.
        QPointer<QAction> lastFirst;
        auto* poll = new QTimer(form.get());
        connect(poll, &QTimer::timeout, poll, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // A pop-up whose first item was already recorded is still the old one, so nothing is
            // sent until the next has replaced it. This works because neighbouring menus begin
            // with different items.
            if (!menu || !menu->isVisible() || menu->actions().isEmpty() ||
                menu->actions().first() == lastFirst)
                return;
            QApplication::processEvents();  // lets the pop-up choose its first item
            lastFirst = menu->actions().first();
            const QAction* active = menu->activeAction();
            seen << lastFirst->text() + " / " + (active ? active->text() : QString());
            // The entry has just been added, so size - 1 is its index and the first pop-up gets
            // keys[0]. Should more pop-ups open than there are keys, they get Escape and the walk
            // still ends.
            QTest::keyClick(menu, keys.value(seen.size() - 1, Qt::Key_Escape));
        });
        poll->start(5);
        QTest::keyClick(form.get(), Qt::Key_U, Qt::AltModifier);
        const QString users = QStringLiteral("&Abrir usuario existente...");
        const QString lessons = QStringLiteral("Lección 1");
        const QString games = form->Menu().gameItems[0]->text();
        const QString help = QStringLiteral("Consejos posturales...");
        const QString exams = QStringLiteral("&Abrir archivo txt con su propio examen...");
        // A disabled item is not chosen on opening, so for the games menu the part after the slash
        // is empty when its first item is disabled.
        QCOMPARE(seen,
                 (QStringList{users + " / " + users, lessons + " / " + lessons,
                              games + " / " + (form->Menu().gameItems[0]->isEnabled() ? games : ""),
                              lessons + " / " + lessons, users + " / " + users, help + " / " + help,
                              exams + " / " + exams}));
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        QCOMPARE(form->Engine().State().NErrores + form->Engine().State().NAciertos, 0);
    }

    void altPSharedByPauseAndPacksReachesBothInTurn() {
        ModalWatcher watcher;
        int packPopups = 0;
        auto* poll = new QTimer(form.get());
        connect(poll, &QTimer::timeout, poll, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            // The pack menu is recognised by its four items. This timer is not stopped, as it has
            // to serve both key presses, and it goes with the window.
            if (menu->actions().size() == 4) ++packPopups;
            menu->close();
        });
        poll->start(5);
        for (int press = 0; press < 2; ++press) {
            // The offscreen platform hands the focus back to no window after a modal box.
            form->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(form.get()));
            QTest::keyClick(form.get(), Qt::Key_P, Qt::AltModifier);
        }
        // One press must reach the packs and the other the pause; which comes first is left open.
        QCOMPARE(packPopups, 1);
        QCOMPARE(watcher.texts.size(), 1);
    }

    void aBareAltLeavesEveryKeyToTheLesson() {
        // Alt is sent in two forms: here without a modifier on either event, and below with Alt
        // reported as held on the press and gone on the release.
        QTest::keyClick(form.get(), Qt::Key_Alt);
        QTest::sendKeyEvent(QTest::Press, form.get(), Qt::Key_Alt, QString(), Qt::AltModifier);
        QTest::sendKeyEvent(QTest::Release, form.get(), Qt::Key_Alt, QString(), Qt::NoModifier);
        // These are the first five characters of the lesson, space included. They contain p and l,
        // which open menus when Alt is held, so a bare Alt that stayed in force would divert them.
        TypeKeys(form.get(), QStringLiteral("p0 l1"));
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        QCOMPARE(QApplication::focusWidget(), form.get());
        QCOMPARE(form->Engine().State().NAciertos, 5);
        QCOMPARE(form->Engine().State().NErrores, 0);
    }

    void closeLabelRunsSalir() {
        // The spy has to be connected before the click to count the signal.
        QSignalSpy salir(form->Menu().mnuSalir, &QAction::triggered);
        ModalWatcher watcher;
        QTest::mouseClick(Label("LabelCerrar"), Qt::LeftButton);
        QCOMPARE(salir.size(), 1);
        QVERIFY(!form->isVisible());
    }

    void minimiseTakesTheGuidesAlongAndBringsThemBack() {
        QVERIFY(form->Keyboard().isVisible());
        QVERIFY(form->Hands().isVisible());
        QTest::mouseClick(Label("LabelMinimizar"), Qt::LeftButton);
        QVERIFY(form->isMinimized());
        QVERIFY(!form->Keyboard().isVisible());
        QVERIFY(!form->Hands().isVisible());
        // The menu item stays checked while the keyboard is hidden: minimising hides the guides
        // without changing the learner's choice, and restoring the window brings them back.
        QVERIFY(form->Menu().mnuTeclado->isChecked());
        form->showNormal();
        QVERIFY(form->Keyboard().isVisible());
        QVERIFY(form->Hands().isVisible());
    }

    void pressOnAPassivePartDragsTheWindow_data() {
        QTest::addColumn<QString>("part");
        QTest::addColumn<QPoint>("from");
        QTest::newRow("title shape") << "PanelTitulo" << QPoint(600, 20);
        // The name opens the home page when clicked, so this row also shows that a press which
        // moves far enough drags the window and opens nothing.
        QTest::newRow("name, moved past the click") << "Label3" << QPoint(10, 10);
        QTest::newRow("typing area") << "TypingArea" << QPoint(300, 20);
        QTest::newRow("results column") << "ResultsPanel" << QPoint(60, 100);
        QTest::newRow("explanation text") << "ExplanationPanel" << QPoint(60, 40);
        QTest::newRow("author line") << "BottomStrip" << QPoint(20, 6);
    }
    void pressOnAPassivePartDragsTheWindow() {
        QFETCH(QString, part);
        QFETCH(QPoint, from);
        // Label3 is found by object name, as its class is shared by several labels. The other
        // parts are looked up by class name, and the first match is kept.
        QWidget* widget = part == QLatin1String("Label3") ? Label("Label3")
                          : part == QLatin1String("PanelTitulo")
                              ? static_cast<QWidget*>(&form->Titulo())
                              : nullptr;
        for (QWidget* candidate : form->findChildren<QWidget*>())
            if (!widget && QLatin1String(candidate->metaObject()->className()) == part)
                widget = candidate;
        QVERIFY(widget);
        const QPoint before = form->pos();
        Drag(widget, from, QPoint(-15, 12));
        // The window must follow the pointer by the full distance, with no pixels lost at the
        // start of the drag.
        QCOMPARE(form->pos(), before + QPoint(-15, 12));
        QVERIFY(urls->opened.isEmpty());
    }

    void theThinBorderResizesTheWindow_data() {
        QTest::addColumn<QPoint>("from");  // negative: from the right or bottom edge
        QTest::addColumn<QPoint>("delta");
        QTest::addColumn<QMargins>("grown");
        // The margins are left, top, right and bottom. A side edge ignores the vertical part of
        // the move, here 5, and the bottom edge ignores the horizontal part.
        QTest::newRow("right edge") << QPoint(-1, 300) << QPoint(30, 5) << QMargins(0, 0, 30, 0);
        QTest::newRow("bottom edge") << QPoint(600, -1) << QPoint(5, 20) << QMargins(0, 0, 0, 20);
        QTest::newRow("left edge") << QPoint(1, 300) << QPoint(-30, 5) << QMargins(30, 0, 0, 0);
        // This point is 8 pixels above the bottom, yet both sizes change, so the corner's area
        // reaches further along the edge than the border is thick.
        QTest::newRow("bottom-right corner")
            << QPoint(-2, -8) << QPoint(30, 20) << QMargins(0, 0, 30, 20);
    }
    void theThinBorderResizesTheWindow() {
        QFETCH(QPoint, from);
        QFETCH(QPoint, delta);
        QFETCH(QMargins, grown);
        form->setGeometry(100, 50, 1000, 500);
        const QRect before = form->geometry();
        // Turns a negative offset into a distance from the far edge: with a width of 1000, -1
        // becomes 999, while 300 becomes 1300 % 1000 = 300.
        const QPoint at((from.x() + form->width()) % form->width(),
                        (from.y() + form->height()) % form->height());
        // No child may lie at the point, so that the press belongs to the window's own border.
        QVERIFY(!form->childAt(at));
        Drag(form.get(), at, delta);
        // The opposite edge must stay put. For the left edge, a start of 100 and a width of 1000
        // become 70 and 1030.
        QCOMPARE(form->geometry(), before.marginsAdded(grown));
    }

    void clickableChromeOpensTheHomePageOrTheMail_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("url");
        const QString home = QString::fromUtf8(HomePageAddress);
        QTest::newRow("logo") << "Image1" << home;
        QTest::newRow("name") << "Label3" << home;
        QTest::newRow("edition") << "Label4" << home;
        QTest::newRow("version") << "LabelVer2" << home;
        QTest::newRow("background logo") << "ImageLogoFondo" << home;
        QTest::newRow("web link") << "LabelWeb1" << home;
        QTest::newRow("mail link") << "LabelCorreo1"
                                   << "mailto:" + QString::fromUtf8(ContactEmailAddress);
    }
    void clickableChromeOpensTheHomePageOrTheMail() {
        QFETCH(QString, control);
        QFETCH(QString, url);
        auto* bottom = form->findChild<BottomStrip*>();
        auto* explanation = form->findChild<ExplanationPanel*>();
        QWidget* target = form->findChild<QWidget*>(control);
        QPoint at = target ? target->rect().center() : QPoint();
        // The two links and the background logo are areas inside a larger widget, so for these the
        // target is that widget and the point is the centre of the area.
        if (control == QLatin1String("LabelWeb1")) target = bottom, at = bottom->WebRect().center();
        if (control == QLatin1String("LabelCorreo1"))
            target = bottom, at = bottom->MailRect().center();
        if (control == QLatin1String("ImageLogoFondo"))
            target = explanation, at = explanation->LogoRect().center();
        const QPoint before = form->pos();
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
        // Comparing the whole list also catches a click that opens its address twice.
        QCOMPARE(urls->opened, QStringList{url});
        QCOMPARE(form->pos(), before);
    }

    void pressedLinksSwapTheirColours() {
        auto* bottom = form->findChild<BottomStrip*>();
        const QPoint web = bottom->WebRect().center(), mail = bottom->MailRect().center();
        QTest::mousePress(bottom, Qt::LeftButton, {}, web);
        // The web link is inverted only while the button is down, whereas the mail link changes at
        // each full click and keeps its colours until the next.
        QVERIFY(bottom->WebInverted());
        QTest::mouseRelease(bottom, Qt::LeftButton, {}, web);
        QVERIFY(!bottom->WebInverted());
        QTest::mouseClick(bottom, Qt::LeftButton, {}, mail);
        QVERIFY(bottom->MailInverted());
        QTest::mouseClick(bottom, Qt::LeftButton, {}, mail);
        QVERIFY(!bottom->MailInverted());
        // One click on the web link and two on the mail link: swapping the colours back still
        // opens the address.
        QCOMPARE(urls->opened.size(), 3);
    }

    void labelMenusTurnBoldUnderThePointer() {
        TitleLabel* label = LabelMenu(kJuegos);
        QTest::mouseMove(label, label->rect().center());
        QVERIFY(label->IsBold());
        // The middle of the window is well away from the label, so this move makes the pointer
        // leave it.
        QTest::mouseMove(form.get(), QPoint(form->width() / 2, form->height() / 2));
        QVERIFY(!label->IsBold());
    }

    void clickableChromeShowsTheHand() {
        for (const char* name : {"Image1", "Label3", "LabelVer2", "LabelMinimizar", "LabelCerrar",
                                 "LabelMnuUsuarios", "LabelmnuAyuda"})
            QVERIFY2(form->findChild<QWidget*>(QLatin1String(name))->cursor() == HandCursor(),
                     name);
        QCOMPARE(HandCursor().shape(), Qt::BitmapCursor);
        auto* bottom = form->findChild<BottomStrip*>();
        // The strip is one widget holding both links and plain text, so its cursor has to change
        // as the pointer moves within it.
        QTest::mouseMove(bottom, bottom->WebRect().center());
        QVERIFY(bottom->cursor() == HandCursor());
        QTest::mouseMove(bottom, QPoint(20, 6));
        QVERIFY(bottom->cursor() != HandCursor());
    }
};

// Gives a test runner the class, which is visible only here, as a plain QObject that the caller
// owns.
std::unique_ptr<QObject> MakeTitleBarTest() { return std::make_unique<TitleBarTest>(); }

#include "title_bar_test.moc"
