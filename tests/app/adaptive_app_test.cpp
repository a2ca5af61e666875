/*
 * Runs the adaptive practice through the program's main window: starting it from the menu, typing
 * it to its end, keeping it per learner and cancelling it. The practice's windows are modal, so
 * each test sets up a ModalWatcher before triggering a menu entry, and its handler answers the
 * windows as they open. The tests share one small catalogue but build their own form and a muted
 * cue player.
 */
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <memory>

#include "adaptive_commands.h"
#include "catalogue.h"
#include "cp1252.h"
#include "cue_player.h"
#include "history_commands.h"
#include "history_store.h"
#include "key_typing.h"
#include "main_menu.h"
#include "modal_watcher.h"
#include "progress_store.h"
#include "tfmiprogreso.h"
#include "tform1.h"
#include "tfpracticaadaptativa.h"
#include "tfresultados.h"

class AdaptiveAppTest : public QObject {
    Q_OBJECT

    Catalogue catalogue_ = [] {
        std::array<CoursePack, kPackCount> packs;
        for (CoursePack& pack : packs)
            for (int i = 0; i < kLessonsPerPack; ++i) pack.PackBodies[i] = "asdf";
        // Texts go through cp1252 because the program keeps them as Windows-1252 bytes.
        return Catalogue(packs, {cp1252::FromQString(QStringLiteral(
                                     "la sala de la casa, el ala del sol; esa falda es de ella")),
                                 "dos", "tres"});
    }();

  private slots:
    // From the menu through its window to the lines, and from their results to the next lines.
    void thePracticeStartsFromItsWindowAndGoesOnAfterTheResults() {
        QtCuePlayer cues;
        cues.SetSoundOn(false);
        TForm1 form(catalogue_, cues);
        form.show();
        QString told;
        int results = 0;
        // Presses "Empezar" in the practice window and closes any other, counting those that are
        // lesson results. The label is read first, before the click starts the practice.
        ModalWatcher watcher([&](QWidget* box) {
            if (auto* window = qobject_cast<TFPracticaAdaptativa*>(box)) {
                told = window->findChild<QLabel*>(QStringLiteral("LabelSiguiente"))->text();
                window->findChild<QSpinBox*>(QStringLiteral("SpinPPM"))->setValue(40);
                window->findChild<QPushButton*>(QStringLiteral("BtnEmpezar"))->click();
            } else {
                results += qobject_cast<TFResultados*>(box) != nullptr;
                box->close();
            }
        });
        form.Menu().mnuPracticaAdaptativa->trigger();
        QCOMPARE(told, QStringLiteral("Letra siguiente: \"e\". Se insiste en la \"ñ\"."));
        QCOMPARE(form.Adaptive().Learner().targets.ppm, 40);
        QCOMPARE(form.Engine().FileLabel(),
                 cp1252::FromQString(QStringLiteral("Práctica adaptativa")));
        const std::vector<std::string> first = form.Engine().State().LessonLines;
        QVERIFY(!first.empty());
        // For a new learner the lines may hold nothing but the home row and spaces. The conversion
        // matters: in Windows-1252 "ñ" is one byte, while in UTF-8 it would be two, and
        // find_first_not_of compares byte by byte.
        for (const std::string& line : first)
            QVERIFY2(line.find_first_not_of(cp1252::FromQString(QStringLiteral("asdfjklñ "))) ==
                         std::string::npos,
                     line.c_str());

        // Types one current line per turn. Either the results window or the end of the lesson
        // stops the loop, so a practice that ends without results fails below instead of hanging.
        while (results == 0 && form.Engine().State().LessonActive())
            TypeKeys(&form, cp1252::ToQString(form.Engine().State().CurrentLine));
        QCOMPARE(results, 1);
        // Closing the results must have led to a new practice with other lines.
        QVERIFY(form.Engine().State().AdaptivePractice);
        QVERIFY(form.Engine().State().LessonActive());
        QVERIFY(form.Engine().State().LessonLines != first);
        QCOMPARE(form.Adaptive().Learner().progress.Occurrences('a') > 0, true);
    }

    // Ana's letters, targets and daily minutes are there again when the program is started anew,
    // and Luis has his own.
    void eachLearnersPracticeIsKeptInTheHistoryAcrossRuns() {
        QtCuePlayer cues;
        cues.SetSoundOn(false);
        // Makes a handler that sets the target to ppm and the daily minutes to half of it;
        // accept(40) gives the 20 minutes checked for Ana at the end.
        auto accept = [](int ppm) {
            return [ppm](QWidget* box) {
                if (auto* window = qobject_cast<TFPracticaAdaptativa*>(box)) {
                    window->findChild<QSpinBox*>(QStringLiteral("SpinPPM"))->setValue(ppm);
                    window->findChild<QPushButton*>(QStringLiteral("BtnEmpezar"))->click();
                } else if (auto* progress = qobject_cast<TFMiProgreso*>(box)) {
                    progress->DailyMinutes().setValue(ppm / 2);
                    progress->close();
                } else {
                    box->close();
                }
            };
        };
        KeyStats fast;
        // The clock moves on 1000 per key; in milliseconds that is 60 keys a minute, the speed
        // later expected of 'a'. Forty rounds of eight keys make 320 correct keystrokes.
        int64_t clock = 0;
        for (int i = 0; i < 40; ++i)
            for (char c : std::string_view("asdfjkl\xF1"))
                fast.Judged(static_cast<unsigned char>(c), true, clock += 1000);
        {
            // The block destroys this form before the next one is built, so what the second form
            // knows of Ana must come from the saved history.
            TForm1 form(catalogue_, cues);
            form.Engine().State().CurrentUser = "Ana";
            ModalWatcher watcher(accept(40));
            form.Menu().mnuPracticaAdaptativa->trigger();
            form.Adaptive().Continue(fast);  // as the end of a practice does
            form.Menu().mnuMiProgreso->trigger();
            // The eight home-row letters, typed fast enough, have unlocked a ninth.
            QCOMPARE(form.Adaptive().Learner().progress.Unlocked().size(), 9u);
        }
        {
            TForm1 form(catalogue_, cues);
            form.Engine().State().CurrentUser = "Luis";
            // Luis has not practised, so he gets the starting values, 35 and 15, and not Ana's 40
            // and 20.
            QCOMPARE(form.Adaptive().Learner().targets.ppm, 35);
            QCOMPARE(form.History().Practice().Of("Luis").dailyMinutes, 15);
            // The lower-case name must find what was stored under "Ana".
            form.Engine().State().CurrentUser = "ana";
            QCOMPARE(form.Adaptive().Learner().targets.ppm, 40);
            QCOMPARE(form.Adaptive().Learner().progress.Unlocked().size(), 9u);
            QCOMPARE(form.Adaptive().Learner().progress.Ppm('a'), 60);
            QCOMPARE(form.History().Practice().Of("ana").dailyMinutes, 20);
        }
        // Ana's practice would otherwise still be there for whatever uses this history file next.
        QFile::remove(HistoryFilePath(ProgramProgressStore().Path()));
    }

    void cancellingTheWindowLeavesTheLessonAsItWas() {
        QtCuePlayer cues;
        cues.SetSoundOn(false);
        TForm1 form(catalogue_, cues);
        form.show();
        // Taken before the menu entry is triggered, to show afterwards that the lesson wasn't
        // replaced. No handler presses "Empezar" here.
        const std::string label = form.Engine().FileLabel();
        ModalWatcher watcher;
        form.Menu().mnuPracticaAdaptativa->trigger();
        QCOMPARE(form.Engine().FileLabel(), label);
        QVERIFY(!form.Engine().State().AdaptivePractice);
    }
};

// The caller owns the test object. As the Q_OBJECT class is defined in a .cpp file, its moc output
// has to be included after it, below.
std::unique_ptr<QObject> MakeAdaptiveAppTest() { return std::make_unique<AdaptiveAppTest>(); }

#include "adaptive_app_test.moc"
