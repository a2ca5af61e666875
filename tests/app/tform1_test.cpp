/*
 * Drives a real TForm1 through key events, menu triggers and modal boxes, then reads the outcome
 * back from its engine, typing area, results panel and guide windows. Each test gets a fresh
 * window from init, which builds the muted sound player first because the window's constructor
 * takes it; cleanup takes the two down in the opposite order. The catalogue is the one member that
 * lives on from test to test. A test whose action opens a modal box sets up a ModalWatcher
 * beforehand, since the call that opens the box returns only after it is closed.
 */
#include "tform1.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <fstream>
#include <memory>

#include "catalogue.h"
#include "cp1252.h"
#include "cue_player.h"
#include "key_typing.h"
#include "main_menu.h"
#include "modal_watcher.h"
#include "results_panel.h"
#include "tfmanos.h"
#include "tfteclado.h"
#include "typing_area.h"

namespace {

// The text is empty because a dead key yields no character by itself; the key after it decides
// what is typed. The event goes straight to target, so a test can pick the window that receives
// it.
void SendDeadKey(QWidget* target, Qt::Key key) {
    QTest::sendKeyEvent(QTest::Press, target, key, QString(), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, target, key, QString(), Qt::NoModifier);
}

void SendDeadAcute(QWidget* target) { SendDeadKey(target, Qt::Key_Dead_Acute); }

}  // namespace

class TForm1Test : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        cues = std::make_unique<QtCuePlayer>();
        cues->SetSoundOn(false);
        form = std::make_unique<TForm1>(catalogue, *cues);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    void cleanup() {
        // The window goes first, so that it never outlives the player it was built with.
        form.reset();
        cues.reset();
    }

    void StartsOnLessonOneWithTheGuidesOn() {
        QCOMPARE(form->Results().FileName(), QStringLiteral("Lección 1"));
        QVERIFY(form->Menu().mnuTeclado->isChecked());
        QVERIFY(form->Menu().mnuManos->isChecked());
        QCOMPARE(form->width(), 1280 - 40);
        QCOMPARE(form->Engine().State().PosEnLinea, 1);
        QVERIFY(!form->Area().LineToCopy().isEmpty());
    }

    void NarrowingSpringsBackToWhatTheMenusNeed() {
        // 500 is below the least width, so the window must come back to 767. The comparison keeps
        // trying while events run, as the correction may come after resize has returned.
        form->resize(500, form->height());
        QTRY_COMPARE(form->width(), 767);
    }

    void GuidesMoveDownWhenALargerFontGrowsTheWindowOverThem() {
        QFont large = form->Area().DisplayFont();
        large.setPixelSize(72);
        form->ApplyFont(large);
        // The casts give both guides one type, without which the list could not be looped over.
        // Frame geometry includes the window borders, so not even those may overlap.
        for (QWidget* guide :
             {static_cast<QWidget*>(&form->Keyboard()), static_cast<QWidget*>(&form->Hands())})
            QVERIFY(!guide->frameGeometry().intersects(form->frameGeometry()));
    }

    void TypesTheFirstLineThroughRealKeyEvents() {
        // The state is a reference and follows the lesson as keys arrive, whereas line is a copy
        // that still holds the first line after the lesson has moved to the second.
        const LessonState& state = form->Engine().State();
        const QString line = cp1252::ToQString(state.CurrentLine);
        QVERIFY(line.startsWith(QStringLiteral("asdf ")));

        // A wrong key is reported but does not advance the lesson, so the Tab below is still
        // measured against "a".
        TypeKeys(form.get(), QStringLiteral("x"));
        QCOMPARE(form->Area().Error(), QStringLiteral("Error: Ha pulsado \"x\" Pulse \"a\""));
        QTest::sendKeyEvent(QTest::Press, form.get(), Qt::Key_Tab, QStringLiteral("\t"),
                            Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, form.get(), Qt::Key_Tab, QStringLiteral("\t"),
                            Qt::NoModifier);
        QCOMPARE(form->Area().Error(), QStringLiteral("Error: Ha pulsado \"TAB\" Pulse \"a\""));
        QCOMPARE(state.NErrores, 2);

        TypeKeys(form.get(), line.left(3));
        QCOMPARE(form->Area().Error(), QString());
        QCOMPARE(form->Area().TypedText(), line.left(3));
        QFontMetricsF metrics(form->Area().DisplayFont());
        // The arrow stands at the width of the text typed so far, in whole pixels, from a fixed
        // start of kBorder - 2 + 1. With nothing typed the width is 0, which gives the position
        // checked after the line change.
        QCOMPARE(form->Area().ArrowLeft(),
                 TypingArea::kBorder - 2 + qRound(metrics.horizontalAdvance(line.left(3))) + 1);
        // Three hits and two errors make five keys, and 3 / 5 is 60%.
        QCOMPARE(form->Results().Shown().aciertos, cp1252::FromUtf8("Nº de aciertos: 3 (60%)"));

        TypeKeys(form.get(), line.mid(3));
        QCOMPARE(form->Area().TypedText(), QString());
        QCOMPARE(state.NLinea, 2);
        QCOMPARE(state.NAciertos, static_cast<int>(line.size()));
        // Index 1 is the second line, as the list counts from 0 while NLinea counts from 1. The
        // line shown need only be the beginning of the stored one.
        QVERIFY(cp1252::ToQString(state.LessonLines[1]).startsWith(form->Area().LineToCopy()));
        QCOMPARE(form->Area().ArrowLeft(), TypingArea::kBorder - 2 + 1);
        QCOMPARE(form->Results().Shown().linea,
                 cp1252::FromUtf8("Línea nº 2 de ") + std::to_string(state.LineCount()));
        QVERIFY(form->Clock().IsRunning());
    }

    void DeadKeysComposeInTheLesson() {
        QTemporaryDir dir;
        const std::string path = dir.path().toStdString() + "/acentos.txt";
        // Binary mode and cp1252 put one byte in the file for each character. The stream is a
        // temporary, so the file is closed at the end of this statement, before the engine opens
        // it.
        std::ofstream(path, std::ios::binary) << cp1252::FromUtf8("á´t´ fin");
        QVERIFY(!form->Engine().LoadTextFile(path, false));
        SendDeadAcute(form.get());
        TypeKeys(form.get(), QStringLiteral("a"));
        SendDeadAcute(form.get());
        TypeKeys(form.get(), QStringLiteral("t"));
        SendDeadAcute(form.get());
        TypeKeys(form.get(), QStringLiteral(" "));
        // Six key presses give four hits and no error: á takes two keys but is judged as one
        // character.
        QCOMPARE(form->Results().Shown().errores, cp1252::FromUtf8("Nº de errores: 0 (0%)"));
        QCOMPARE(form->Results().Shown().aciertos, cp1252::FromUtf8("Nº de aciertos: 4 (100%)"));
    }

    // The learner's keyboard is the Latin-American one: its dead keys compose, and the guides
    // show its keys and fingers for the next character.
    void OnTheLatinAmericanKeyboardTheLessonIsTypedAndGuidedOnItsKeys() {
        QTemporaryDir dir;
        const std::string path = dir.path().toStdString() + "/latam.txt";
        std::ofstream(path, std::ios::binary) << cp1252::FromUtf8("¿é@ü?");
        QVERIFY(!form->Engine().LoadTextFile(path, false));
        form->SetKeyboardLayout(form->Layouts().LatinAmerica());
        QCOMPARE(form->ActiveLayout().Name(), std::string("latam"));
        TypeKeys(form.get(), QStringLiteral("¿"));
        SendDeadAcute(form.get());
        // This completes é and makes @ the next character, so the marks on the hands must be read
        // here, before @ is typed.
        TypeKeys(form.get(), QStringLiteral("e"));
        using Marks = std::vector<std::pair<Marker, QString>>;
        QCOMPARE(form->Hands().VisibleMarks(),
                 (Marks{{Marker::Shape1, QStringLiteral("@")}, {Marker::Shape9, QStringLiteral("Gr")}}));
        TypeKeys(form.get(), QStringLiteral("@"));
        SendDeadKey(form.get(), Qt::Key_Dead_Diaeresis);
        TypeKeys(form.get(), QStringLiteral("u"));
        QCOMPARE(form->Results().Shown().errores, cp1252::FromUtf8("Nº de errores: 0 (0%)"));
        QCOMPARE(form->Results().Shown().aciertos, cp1252::FromUtf8("Nº de aciertos: 4 (100%)"));
    }

    void AKeyInAGuideWindowIsJudgedOnce() {
        for (QWidget* guide :
             {static_cast<QWidget*>(&form->Keyboard()), static_cast<QWidget*>(&form->Hands())}) {
            // Hits and errors are added together, so a key judged twice would raise the sum by 2,
            // whichever way it was judged.
            const int before = form->Engine().State().NAciertos + form->Engine().State().NErrores;
            // Asked again for each guide, because the key sent to the first one has already moved
            // the lesson on.
            const QString next = cp1252::ToQString(
                std::string(1, static_cast<char>(form->Engine().NextCharacter())));
            TypeKeys(guide, next);
            QCOMPARE(form->Engine().State().NAciertos + form->Engine().State().NErrores,
                     before + 1);
        }
        QCOMPARE(form->Engine().State().NErrores, 0);
        SendDeadAcute(&form->Keyboard());
        // The accent waits in the main window's key entry, and with the x is one wrong key.
        TypeKeys(&form->Hands(), QStringLiteral("x"));
        QCOMPARE(form->Engine().State().NErrores, 1);
    }

    // A thumb slipping off the space bar presses Alt alone; the letters after it are typing.
    void BareAltLeavesTheLettersToTheLesson() {
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // Keys sent to the QWindow pass through Qt's handling of shortcuts and focus, which an
        // event sent straight to the widget would skip.
        QWindow* window = form->windowHandle();
        // The check marks are saved because a letter taken as a menu choice could toggle an option
        // and leave no pop-up behind to show it.
        QList<bool> options;
        for (QAction* item : form->Menu().mnuOpciones->actions()) options << item->isChecked();

        QTest::keyPress(window, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(window, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyClick(window, 'o');
        QCOMPARE(form->Area().Error(), QStringLiteral("Error: Ha pulsado \"o\" Pulse \"a\""));
        QTest::keyClick(window, 'd');
        QCOMPARE(form->Area().Error(), QStringLiteral("Error: Ha pulsado \"d\" Pulse \"a\""));

        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        QCOMPARE(QApplication::focusWidget(), form.get());
        QList<bool> after;
        for (QAction* item : form->Menu().mnuOpciones->actions()) after << item->isChecked();
        QCOMPARE(after, options);
        QCOMPARE(form->Engine().State().NErrores, 2);
    }

    void TheOpenDialogSpeaksSpanish() {
        QString accept;
        ModalWatcher watcher([&accept](QWidget* box) {
            if (auto* buttons = box->findChild<QDialogButtonBox*>())
                if (QPushButton* open = buttons->button(QDialogButtonBox::Open))
                    accept = open->text();
            box->close();
        });
        form->Menu().mnuSuTema->trigger();
        // The & that marks the access key is dropped, so only the word counts. If no Open button
        // was found, accept is still empty and the comparison fails.
        QCOMPARE(accept.remove(QLatin1Char('&')), QStringLiteral("Abrir"));
    }

    void AFileThatIsNotTextIsRefusedInTheProgramsBox() {
        // Two letters are typed first so that there is progress which a refused file could wrongly
        // wipe out.
        TypeKeys(form.get(), QStringLiteral("as"));
        const QString shown = form->Area().LineToCopy();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("canción.bin"));
        // The literal is split after \x7F because E is a hexadecimal digit and would otherwise be
        // read as part of the escape.
        std::ofstream(path.toStdString(), std::ios::binary) << std::string(
            "\x7F"
            "ELF\x02\x01",
            5);
        // Two boxes come by in turn: the file dialog, which is answered with the path, and then
        // the refusal, which is just closed.
        ModalWatcher watcher([&path](QWidget* box) {
            if (auto* dialog = qobject_cast<QFileDialog*>(box)) {
                // Typed, as selectFile waits for the folder to be listed.
                dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
                // Called by name through the meta-object, as accept is protected in QFileDialog.
                QMetaObject::invokeMethod(dialog, "accept");
            } else {
                box->close();
            }
        });
        form->Menu().mnuSuTema->trigger();
        QCOMPARE(watcher.texts,
                 QStringList{QStringLiteral("El archivo canción.bin no es un archivo de texto.")});
        QCOMPARE(form->Results().FileName(), QStringLiteral("Lección 1"));
        QCOMPARE(form->Area().LineToCopy(), shown);
        QCOMPARE(form->Area().TypedText(), QStringLiteral("as"));
    }

    // The design's font is asked for by a name the system answers with another family; the
    // dialog must start on the family and size in use, so that Aceptar changes nothing.
    void FontDialogAcceptedUnchangedKeepsTheTypingFont() {
        // QFontInfo tells the family and size really in use, where the QFont itself only tells
        // what was asked for.
        const QFontInfo before(form->Area().DisplayFont());
        ModalWatcher watcher([](QWidget* box) {
            if (auto* dialog = qobject_cast<QFontDialog*>(box))
                dialog->accept();
            else
                box->close();
        });
        form->Menu().mnuTipoLetra->trigger();
        const QFontInfo after(form->Area().DisplayFont());
        QCOMPARE(after.family(), before.family());
        QCOMPARE(after.bold(), before.bold());
        QCOMPARE(after.italic(), before.italic());
        // One pixel of difference is let through, since the dialog works in points and the
        // conversion to pixels and back can round.
        QVERIFY2(qAbs(after.pixelSize() - before.pixelSize()) <= 1,
                 qPrintable(QStringLiteral("%1 px became %2 px")
                                .arg(before.pixelSize())
                                .arg(after.pixelSize())));
    }

    void PauseGivesTheClockBack() {
        QVERIFY(!form->Clock().IsRunning());
        ModalWatcher watcher;
        QTest::sendKeyEvent(QTest::Press, form.get(), Qt::Key_Escape, QStringLiteral("\x1b"),
                            Qt::NoModifier);
        QCOMPARE(
            watcher.texts,
            QStringList{QStringLiteral("Programa en PAUSA. Pulse \"Aceptar\" para continuar")});
        // The clock was stopped before the pause, so it is continuing from the box that sets it
        // going. Escape itself counts neither as a hit nor as an error.
        QVERIFY(form->Clock().IsRunning());
        QCOMPARE(form->Engine().State().NErrores + form->Engine().State().NAciertos, 0);
    }

    void PreviewMakesTheWindowTallerAndShorter() {
        const int before = form->height();
        form->Menu().mnuVerLineaSiguiente->trigger();
        // The window grows by exactly one line of the typing font, and the second trigger must
        // take the same amount away.
        const int lineHeight = QFontMetrics(form->Area().DisplayFont()).height();
        QCOMPARE(form->height(), before + lineHeight);
        QVERIFY(!form->Area().Preview().isEmpty());
        form->Menu().mnuVerLineaSiguiente->trigger();
        QCOMPARE(form->height(), before);
    }

    void PackSwitchLoadsItsFirstLesson() {
        // Pack and lesson items count from 0: packItems[2] is the pack captioned 2º Método, and
        // lessonItems[6] below is its lesson 7.
        form->Menu().packItems[2]->trigger();
        QCOMPARE(form->Results().FileName(), QStringLiteral("Lección 1 (2º Método)"));
        QVERIFY(form->Menu().packItems[2]->isChecked());
        QVERIFY(!form->Menu().packItems[0]->isChecked());
        form->Menu().lessonItems[6]->trigger();
        QCOMPARE(form->Results().FileName(), QStringLiteral("Lección 7 (2º Método)"));
    }

  private:
    // Declared before the player and the window, so it is built before them and destroyed after
    // them.
    Catalogue catalogue;
    std::unique_ptr<QtCuePlayer> cues;
    std::unique_ptr<TForm1> form;
};

// The class is visible only in this source file, so a test runner gets it through this function as
// a plain QObject, which the caller then owns.
std::unique_ptr<QObject> MakeTForm1Test() { return std::make_unique<TForm1Test>(); }

#include "tform1_test.moc"
