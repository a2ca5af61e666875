/*
 * Types lessons, exams and drills into the real main window and checks what becomes of the misses:
 * the error keyboard, the progress window, the history file and the drill of weak keys. Modal
 * windows block the command that opens them, so each test sets up a ModalWatcher first; its
 * callback reads the window, stores what it says and closes it, and the test compares afterwards.
 * The tests share the progress file and the history file whose path is derived from it, so both
 * are removed before and after each test.
 */
#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <fstream>
#include <memory>

#include "catalogue.h"
#include "cp1252.h"
#include "cue_player.h"
#include "exclusive_holder.h"
#include "history_commands.h"
#include "history_store.h"
#include "key_typing.h"
#include "main_menu.h"
#include "modal_watcher.h"
#include "progress_chart.h"
#include "progress_store.h"
#include "tfmiprogreso.h"
#include "tfmiserrores.h"
#include "tform1.h"
#include "tfresultados.h"
#include "tfresultadosexamen.h"
#include "tfusuarios.h"

namespace {

// wordSource is the text the drill of weak keys takes its words from.
Catalogue SpanishCatalogue(const QString& wordSource = QStringLiteral(
                               "el año que la niña pequeña vio la montaña con su compañero")) {
    std::array<CoursePack, kPackCount> packs;
    for (CoursePack& pack : packs)
        for (int i = 0; i < kLessonsPerPack; ++i) {
            // Lesson texts are held in cp1252, where "ñ" is a single byte; the key counts further
            // down are looked up by that byte.
            pack.PackBodies[i] = cp1252::FromQString(QStringLiteral("año niña"));
            pack.PackHeaders[i] = "Explica";
        }
    packs[0].PackBodies[5] =
        cp1252::FromQString(QStringLiteral("la señora y el niño bailan en la montaña con su "
                                           "compañero de paseo por el campo"));
    packs[3].PackBodies[19] = cp1252::FromQString(wordSource);
    return Catalogue(packs, {"uno", "dos", "tres"});
}

void Type(TForm1& form, const QString& text) { TypeKeys(&form, text); }

}  // namespace

class HistoryAppTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<TForm1> NewForm(const Catalogue& catalogue) {
        auto form = std::make_unique<TForm1>(catalogue, *cues_);
        form->show();
        return form;
    }
    std::unique_ptr<TForm1> NewForm() {
        auto form = std::make_unique<TForm1>(catalogue_, *cues_);
        form->show();
        return form;
    }
    // "año niña" with two wrong keys where each "ñ" is due; the results window opens the error
    // keyboard, whose texts are kept.
    void TypeLessonWithErrorsOnEnie(TForm1& form) {
        // The results window is reported twice: the first time its button opens the error
        // keyboard, the second time it is closed. The final wait for 2 therefore proves that the
        // whole chain of windows has run.
        int resultsSeen = 0;
        ModalWatcher watcher([&](QWidget* box) {
            if (auto* results = qobject_cast<TFResultados*>(box)) {
                if (resultsSeen++ == 0)
                    QTimer::singleShot(0, results, [results] {
                        results->findChild<QPushButton*>(QStringLiteral("btnMisErrores"))->click();
                    });
                else
                    results->close();
                return;
            }
            if (auto* errors = qobject_cast<TFMisErrores*>(box)) {
                weakShown_ = errors->findChild<QLabel*>(QStringLiteral("LabelDebiles"))->text();
                pairsShown_ = errors->findChild<QLabel*>(QStringLiteral("LabelPares"))->text();
                enieColour_ = errors->KeyColour(Key::AC10);
                aColour_ = errors->KeyColour(Key::AC01);
                errors->close();
                return;
            }
            box->close();
        });
        form.Menu().lessonItems[0]->trigger();
        // In a lesson a wrong key does not move on: "a" is right, "xx" misses "ñ" twice, then "ño
        // ni" is right, "qw" misses "ñ" twice more and "ña" ends the text.
        Type(form, QStringLiteral("axxño niqwña"));
        QTRY_COMPARE(resultsSeen, 2);
    }

    // Opens the error keyboard from the menu and keeps what it says: its scope and weak keys.
    QString ErrorKeyboardSays(TForm1& form) {
        // Stays empty if no error keyboard opens, so a comparison with the expected text fails.
        // The two labels are joined by "|" so that one comparison covers both.
        QString says;
        ModalWatcher watcher([&](QWidget* box) {
            if (auto* errors = qobject_cast<TFMisErrores*>(box))
                says = errors->findChild<QLabel*>(QStringLiteral("LabelAmbito"))->text() +
                       QLatin1Char('|') +
                       errors->findChild<QLabel*>(QStringLiteral("LabelDebiles"))->text();
            box->close();
        });
        form.Menu().mnuMisErrores->trigger();
        return says;
    }
    // Saves (or opens, taking the first name) the user Ana through the user dialog.
    void ChooseAna(TForm1& form, QAction* command) {
        // One answer serves both commands: saving types the name, opening leaves the name the
        // dialog already offers, and Return accepts either. A box other than the user dialog is
        // just closed.
        ModalWatcher watcher([](QWidget* box) {
            auto* dialog = qobject_cast<TFUsuarios*>(box);
            if (!dialog) {
                box->close();
                return;
            }
            QTimer::singleShot(0, dialog, [dialog] {
                auto* names = dialog->findChild<QComboBox*>(QStringLiteral("CBUsuarios"));
                if (dialog->Mode() == UserDialogMode::Save)
                    names->setEditText(QStringLiteral("Ana"));
                QTest::keyClick(names, Qt::Key_Return);
            });
        });
        command->trigger();
        // The dialog is modal, so the user must be set as soon as trigger() returns; callers rely
        // on this and do not wait.
        QCOMPARE(form.Engine().State().CurrentUser, std::string("Ana"));
    }

    void Cleanup() {
        // Both files must go: a user left in one or lessons left in the other would change what
        // the next test's error keyboard reports. Removing a file that does not exist merely
        // returns false.
        const QString progressFile = ProgramProgressStore().Path();
        QFile::remove(progressFile);
        QFile::remove(HistoryFilePath(progressFile));
    }

    Catalogue catalogue_ = SpanishCatalogue();
    // Made anew for each test. The forms are local to the tests, so they are destroyed before
    // cleanup() drops the player they were given.
    std::unique_ptr<QtCuePlayer> cues_;
    // What the error keyboard last showed, copied out while it was open because the window is
    // closed before the test compares.
    QString weakShown_, pairsShown_;
    QColor enieColour_, aColour_;

  private slots:
    void init() {
        // Also done before the test, in case an interrupted run left its files behind.
        Cleanup();
        cues_ = std::make_unique<QtCuePlayer>();
        cues_->SetSoundOn(false);
    }
    void cleanup() {
        cues_.reset();
        Cleanup();
    }

    void errorKeyboardOfTheFinishedLessonNamesEnieFirstAndTintsItDarkest() {
        auto form = NewForm();
        TypeLessonWithErrorsOnEnie(*form);
        // "Ñ" is due twice and takes three strokes each time, two wrong and one right: 4 misses in
        // 6 strokes. 4 * 100 / 6 is 66.6, shown as 66, so the percentage is cut and not rounded.
        QVERIFY2(weakShown_.startsWith(QStringLiteral("Teclas con más errores:\nÑ: 4 errores de 6 "
                                                      "(66 %)")),
                 qPrintable(weakShown_));
        // The scale runs by lightness: the missed key dark, the one never missed the palest.
        QVERIFY(enieColour_.lightness() + 100 < aColour_.lightness());
        // Both "ñ" were missed twice, once after "a" and once after "i"; keys sent at once have
        // no time, so no pair is slow.
        QCOMPARE(pairsShown_, QStringLiteral("Pares con más errores:\nañ: 2 errores de 3 (66 %)\n"
                                             "iñ: 2 errores de 3 (66 %)"));
    }

    void errorKeyboardOfAUserJustReopenedShowsHisLastLessons() {
        {
            // This form only creates the user. It is destroyed at the end of the block, before the
            // history is written and the second form starts.
            auto first = NewForm();
            ChooseAna(*first, first->Menu().mnuGuardarUsuario);
        }
        {
            // Ana's history from an earlier run: a lesson missed on "ñ".
            HistoryStore store(HistoryFilePath(ProgramProgressStore().Path()));
            // Open() and Add() give a result that tests false on success, hence the negations.
            QVERIFY(!store.Open());
            LessonRecord earlier;
            earlier.user = "Ana";
            earlier.date = "2026-12-01T10:00:00";
            earlier.lesson = 1;
            earlier.fileName = "Lección 1";
            earlier.hits = 40;
            earlier.errors = 4;
            // The cast matters where char is signed: "ñ" is 0xF1 in cp1252 and would otherwise
            // become a negative number.
            const auto enie =
                static_cast<unsigned char>(cp1252::FromQString(QStringLiteral("ñ"))[0]);
            auto keys = std::make_shared<KeyStats>();
            // The first two numbers are hits and misses, not strokes and misses: 6 + 4 gives the
            // "4 errores de 10 (40 %)" expected below, and 6 + 34 gives the record's 40 hits.
            keys->Of(enie) = {6, 4, 0, 0};
            keys->Of('a') = {34, 0, 0, 0};
            earlier.keys = std::move(keys);
            QVERIFY(!store.Add(earlier));
        }
        auto form = NewForm();
        ChooseAna(*form, form->Menu().mnuAbrirUsuario);
        QCOMPARE(ErrorKeyboardSays(*form),
                 QStringLiteral("Sus últimas lecciones|Teclas con más errores:\nÑ: 4 errores de "
                                "10 (40 %)"));
        // A right key starts the lesson but gives the error keyboard nothing to show, so it stays
        // with the stored lessons. The "x" that follows is struck where "ñ" is due, and that first
        // miss switches the scope to the current lesson, counted alone: 1 of 1.
        Type(*form, QStringLiteral("a"));
        QVERIFY2(ErrorKeyboardSays(*form).startsWith(QStringLiteral("Sus últimas lecciones|")),
                 "a lesson under way without a miss");
        Type(*form, QStringLiteral("x"));
        QCOMPARE(ErrorKeyboardSays(*form),
                 QStringLiteral("Esta lección|Teclas con más errores:\nÑ: 1 error de 1 (100 %)"));
    }

    void errorKeyboardWithoutAMissAnywhereSaysSo() {
        // No user is opened and no lesson was finished before, so there is nothing older to fall
        // back on and the scope stays with the current lesson.
        auto form = NewForm();
        Type(*form, QStringLiteral("año"));
        QCOMPARE(ErrorKeyboardSays(*form),
                 QStringLiteral("Esta lección|No ha cometido errores en esta lección."));
    }

    // "@" is AltGr+Q on the Latin-American keyboard, AltGr+2 on Spain's: its misses tint the
    // key of the keyboard the learner types on.
    void errorKeyboardTintsTheKeysOfTheActiveLayout() {
        auto form = NewForm();
        form->SetKeyboardLayout(form->Layouts().LatinAmerica());
        QTemporaryDir dir;
        const std::string path = dir.path().toStdString() + "/arroba.txt";
        std::ofstream(path, std::ios::binary) << "a@b@c";
        QVERIFY(!form->Engine().LoadTextFile(path, false));
        // Each "@" is missed once with "x" and then typed right. The final "c" is left out so that
        // the lesson stays under way and no results window comes up.
        Type(*form, QStringLiteral("ax@bx@"));
        QColor q, two;
        ModalWatcher watcher([&](QWidget* box) {
            if (auto* errors = qobject_cast<TFMisErrores*>(box)) {
                q = errors->KeyColour(Key::AD01);
                two = errors->KeyColour(Key::AE02);
            }
            box->close();
        });
        form->Menu().mnuMisErrores->trigger();
        // Grey has equal red and green, so more red than green means a tint. The key that would
        // carry "@" on Spain's keyboard must keep its plain grey.
        QVERIFY2(q.red() > q.green(), qPrintable(q.name()));
        QCOMPARE(two, QColor(232, 232, 232));
    }

    void progressWindowShowsTheSessionsLessonsAndExportsThem() {
        auto form = NewForm();
        TypeLessonWithErrorsOnEnie(*form);
        TypeLessonWithErrorsOnEnie(*form);
        QTemporaryDir dir;
        const QString csvPath = dir.filePath(QStringLiteral("progreso.csv"));
        // The -1 would show in the comparisons if the progress window never opened.
        int points = -1, rows = -1;
        QString firstRow;
        ModalWatcher watcher([&](QWidget* box) {
            auto* window = qobject_cast<TFMiProgreso*>(box);
            if (window) {
                points = static_cast<int>(window->Chart().Points().size());
                rows = window->Table().rowCount();
                firstRow = window->Table().item(0, 0)->text() + QLatin1Char('|') +
                           window->Table().item(0, 1)->text();
                QVERIFY(!window->ExportCsv(csvPath));
            }
            box->close();
        });
        form->Menu().mnuMiProgreso->trigger();
        // The chart has one point for each lesson typed, while the table has one row for each
        // different lesson with the number of times it was done: the same lesson typed twice gives
        // 2 points but a single row "Lección 1|2".
        QCOMPARE(points, 2);
        QCOMPARE(rows, 1);
        QCOMPARE(firstRow, QStringLiteral("Lección 1|2"));
        QFile csv(csvPath);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        // Three line ends for two lessons: the export holds one line besides those of the lessons.
        QCOMPARE(csv.readAll().count('\n'), 3);
    }

    void aHistoryHeldByAnotherProgramNeitherHoldsUpTheLessonEndNorIsCalledDamaged() {
        const QString path = HistoryFilePath(ProgramProgressStore().Path());
        {
            // Creates the history file and closes it again, so that the holder has an existing
            // file to take.
            HistoryStore store(path);
            QVERIFY(!store.Open());
        }
        ExclusiveHolder holder(path);
        QVERIFY(holder.Held());
        auto form = NewForm();
        // Set directly, without the user dialog, so that the finished lesson belongs to a user.
        form->Engine().State().CurrentUser = "Ana";
        QElapsedTimer typing;
        qint64 resultsAfterMs = -1;
        ModalWatcher watcher([&](QWidget* box) {
            // Only the first report counts; a later one would overwrite the time with a longer
            // one.
            if (qobject_cast<TFResultados*>(box) && resultsAfterMs < 0)
                resultsAfterMs = typing.elapsed();
            box->close();
        });
        form->Menu().lessonItems[0]->trigger();
        typing.start();
        Type(*form, QStringLiteral("año niña"));
        QTRY_VERIFY(resultsAfterMs >= 0);
        QVERIFY2(resultsAfterMs < 1000, qPrintable(QString::number(resultsAfterMs)));
        const QString inUse =
            QStringLiteral("(%1): el archivo está en uso por otro programa.").arg(path);
        // The box wraps long lines.
        auto told = [&](const QString& words) {
            return std::count_if(
                watcher.texts.begin(), watcher.texts.end(),
                [&](const QString& text) { return text.simplified().contains(words); });
        };
        // The notice may come after the results window, so it is waited for. It must name the file
        // and appear exactly once, and no text may call the file damaged.
        QTRY_COMPARE(told(inUse), 1);
        QCOMPARE(told(QStringLiteral("dañado")), 0);
        holder.LetGo();
        // The lesson was not lost while the file was held: it reaches the file once the holder has
        // let go, without anything more being typed.
        QTRY_COMPARE(StoredLessons(path), 1);
    }

    void examResultsOpenTheErrorKeyboardOfTheExam() {
        auto form = NewForm();
        bool opened = false;
        ModalWatcher watcher([&](QWidget* box) {
            if (auto* results = qobject_cast<TFResultadosExamen*>(box)) {
                // Until the error keyboard has opened, the results window gets the click; when it
                // is reported again after that, it is closed.
                if (!opened)
                    QTimer::singleShot(0, results, [results] {
                        results->findChild<QToolButton*>(QStringLiteral("SBMisErrores"))->click();
                    });
                else
                    results->close();
                return;
            }
            if (auto* errors = qobject_cast<TFMisErrores*>(box)) {
                opened = true;
                weakShown_ = errors->findChild<QLabel*>(QStringLiteral("LabelDebiles"))->text();
            }
            box->close();
        });
        form->Engine().StartExam(1);
        // In an exam a wrong key moves on, unlike in a lesson: "u" is right, "x" misses "n", and
        // "o" is right again and ends the text "uno". Were "n" still due, the "o" would count as a
        // second miss.
        Type(*form, QStringLiteral("uxo"));
        QTRY_VERIFY(opened);
        // The flag is set while the error keyboard is still open, so the test waits for the last
        // modal window to close before the watcher and the form go.
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(weakShown_, QStringLiteral("Teclas con más errores:\nN: 1 error de 1 (100 %)"));
    }

    void drillOfTheWeakKeysIsTypedAsAnOwnLessonNamingThem() {
        auto form = NewForm();
        TypeLessonWithErrorsOnEnie(*form);
        form->Menu().mnuRepasarTeclasDebiles->trigger();
        const LessonState& state = form->Engine().State();
        // The drill carries lesson number 0, not that of the course lesson typed before it, and is
        // told apart by its label.
        QCOMPARE(state.NLeccion, 0);
        QVERIFY(state.LessonActive());
        QCOMPARE(cp1252::ToQString(form->Engine().FileLabel()),
                 QStringLiteral("Repaso de teclas débiles"));
        QVERIFY(QString::fromStdString(state.CurrentLine).size() > 0);
    }

    void drillOfKeysTooFewWordsHoldSaysSoAndLoadsNothing() {
        // This text has two different words with "ñ", "año" and "niña", against five in the
        // default one, which is too few for a drill. The catalogue is declared before the form and
        // so outlives it.
        const Catalogue fewEnieWords = SpanishCatalogue(QStringLiteral("el año de la niña"));
        auto form = NewForm(fewEnieWords);
        TypeLessonWithErrorsOnEnie(*form);
        // Set up only after the lesson, whose own watcher is gone by then, so its texts hold
        // nothing but the message about the drill.
        ModalWatcher watcher;
        form->Menu().mnuRepasarTeclasDebiles->trigger();
        QCOMPARE(watcher.texts.size(), 1);
        // The message box wraps its lines where it likes.
        QCOMPARE(watcher.texts[0].simplified(),
                 QStringLiteral("Su tecla débil Ñ sale en muy pocas palabras de los textos del "
                                "curso y no se puede preparar un repaso con ella. Practíquela en "
                                "las lecciones del curso."));
        QVERIFY(!form->Engine().State().LessonActive());
    }
};

std::unique_ptr<QObject> MakeHistoryAppTest() { return std::make_unique<HistoryAppTest>(); }

#include "history_app_test.moc"
