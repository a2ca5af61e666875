/*
 * Drives the user dialog and the save and open commands through real Qt widgets, with a fake
 * clock, view and host around a real typing engine and a real progress file in a temporary folder.
 * Some tests show the dialog without blocking and press its keys or labels directly. The rest go
 * through a session object that wires engine, store and commands together; there the dialog and
 * message boxes open modally, so a watcher passes each window to a script that answers it while
 * the command is still waiting. The script must therefore be filled in before the command is
 * called. Results are read from the engine state, the texts of the boxes seen and the records
 * loaded back from the file, which is deleted before every test.
 */
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <deque>
#include <functional>

#include "cp1252.h"
#include "engine_fakes.h"
#include "fonts.h"
#include "hand_cursor.h"
#include "ini_file.h"
#include "modal_watcher.h"
#include "progress_store.h"
#include "small_catalogue.h"
#include "tfusuarios.h"
#include "user_commands.h"

namespace {

// The texts of the message boxes seen, without the breaks the box puts in to fit them.
QStringList Shown(const ModalWatcher& watcher) {
    // Works on a copy, so the watcher's own record keeps its line breaks and can be read again
    // later in the test.
    QStringList texts = watcher.texts;
    for (QString& text : texts) text.remove(QLatin1Char('\n'));
    return texts;
}

// Tells message boxes apart by object name, so the tests need no access to their class.
bool IsMessageBox(QWidget* box) { return box->objectName() == QStringLiteral("TFMensajes"); }

// What the test does when a window of the program opens modally: message boxes are answered
// (or closed) at once, the user dialog gets the next scripted step. Each step runs from its own
// timer, so the boxes it opens are seen too.
struct ModalScript {
    QString answer;  // "btnYes", "btnNo" or "btnCancel" for a question; empty: close
    // Used up from the front, one for each time the watcher reports the dialog. With none left the
    // dialog is rejected, so a test that forgets a step ends with a cancelled dialog and does not
    // hang.
    std::deque<std::function<void(TFUsuarios&)>> dialogSteps;
    int dialogShows = 0;

    // The returned function holds a pointer to this script, not a copy. The script must outlive
    // the watcher, and a test can change answer or refill dialogSteps between commands without
    // making a new watcher.
    ModalWatcher::Answer Handler() {
        return [this](QWidget* box) {
            if (IsMessageBox(box)) {
                auto* button = answer.isEmpty() ? nullptr : box->findChild<QPushButton*>(answer);
                // A box can lack the scripted button or have it hidden, as when a plain notice
                // follows a question answered with "btnYes". It is then closed, since a modal box
                // left open would block the command under test.
                if (button && button->isVisible())
                    button->click();
                else
                    box->close();
                return;
            }
            auto* dialog = qobject_cast<TFUsuarios*>(box);
            if (!dialog) return;
            ++dialogShows;
            std::function<void(TFUsuarios&)> step = [](TFUsuarios& d) { d.reject(); };
            if (!dialogSteps.empty()) {
                // The step is taken out of the queue before it runs, because running it may open a
                // box and bring the handler back here for the next one.
                step = std::move(dialogSteps.front());
                dialogSteps.pop_front();
            }
            // The dialog is the timer's context object, so the step is dropped if the dialog is
            // destroyed first. The lambda holds its own copy of the step, as the local one is gone
            // by the time it runs.
            QTimer::singleShot(0, dialog, [dialog, step] { step(*dialog); });
        };
    }
};

QComboBox* NameBox(TFUsuarios& d) { return d.findChild<QComboBox*>(QStringLiteral("CBUsuarios")); }

// Gives a step for ModalScript. The name is captured by value because the step runs later, from a
// timer, and setEditText puts in the whole text at once, so names outside ASCII work too.
std::function<void(TFUsuarios&)> TypeAndEnter(const QString& name) {
    return [name](TFUsuarios& d) {
        NameBox(d)->setEditText(name);
        QTest::keyClick(NameBox(d), Qt::Key_Return);
    };
}

// The engine, the progress file and the user commands as the main window holds them.
struct UserSession {
    // commands receives references to engine, clock and store, so it is declared last: members are
    // built in order of declaration and destroyed in reverse, which keeps those objects alive for
    // as long as commands exists.
    explicit UserSession(const Catalogue& catalogue, const QString& path)
        : store(path),
          fixture(catalogue),
          commands(
              engine, clock, store, nullptr, [this](int pack) { checkedPacks.push_back(pack); },
              [this](const QString& text) { userLabel = text; }) {
        // A save asked for by the engine takes the same path as the menu command with index 0, so
        // a finished lesson writes to the file under the current user.
        host.onSave = [this] { commands.mnuGuardarUsuarioClick(0); };
    }
    void Type(std::string_view text) { fixture.Type(text); }

    ProgressStore store;
    EngineFixture fixture;
    // These four are short names for parts of the fixture. They must follow it in the declaration
    // order, since they are bound to its members.
    TypingEngine& engine = fixture.engine;
    RecordingView& view = fixture.view;
    FakeClock& clock = fixture.clock;
    RecordingHost& host = fixture.host;
    // Every pack number the commands report, in order, so a test can tell one report from none or
    // from several.
    std::vector<int> checkedPacks;
    QString userLabel;
    UserCommands commands;
};

}  // namespace

// Qt Test runs the private slots as tests and pairs each with the slot of the same name ending in
// _data, running it once for each row. The helpers stay outside the slots section so that they are
// not taken for tests.
class UsersUiTest : public QObject {
    Q_OBJECT

  private:
    QString FilePath() const { return dir_.filePath(QStringLiteral("UsuariosTecleon.ini")); }
    // Writes one section for each name, with a single key, which is enough for the name to be
    // listed. Names are Windows-1252 bytes, not UTF-8. The file is closed when the function
    // returns, so a store made afterwards reads it complete.
    void WriteUsers(const std::vector<std::string>& names) {
        IniFile ini;
        for (const std::string& name : names) ini.SetValue(name, "NLeccion", "1");
        QFile file(FilePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(ini.Text()));
    }

    QTemporaryDir dir_;
    Catalogue catalogue_ = SmallCatalogue();

  private slots:
    void initTestCase() { InstallDesignFonts(); }
    // Runs before every test and every data row. The folder is shared by the whole class, so
    // without this a name saved by one test would be refused as existing in the next.
    void init() { QFile::remove(FilePath()); }

    // An empty message means that the name must be accepted.
    void saveModeRefusesOrAccepts_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("existing name in other case") << "ANA"
                                                     << "Nombre de usuario que ya existe";
        // Blanks count as part of the name: " ana" differs from the stored "ana" and is accepted
        // with its blank.
        QTest::newRow("existing name with other blanks is new") << " ana"
                                                                << "";
        QTest::newRow("blank name") << "   "
                                    << "Asigne un nombre o pulse Cancelar";
        QTest::newRow("empty name") << ""
                                    << "Asigne un nombre o pulse Cancelar";
        // The stored name starts with Á (0xC1) and this one with á (0xE1). Folding leaves both
        // bytes alone, so the names differ. In the next row N, G, E and L fold to "ngel" and Á is
        // the same byte, so they match.
        QTest::newRow("only A-Z are folded") << QStringLiteral("ángel") << "";
        QTest::newRow("A-Z folded next to an accented capital")
            << QStringLiteral("ÁNGEL") << "Nombre de usuario que ya existe";
        QTest::newRow("the same accented name")
            << QStringLiteral("Ángel") << "Nombre de usuario que ya existe";
        QTest::newRow("new name") << "Luis"
                                  << "";
    }
    void saveModeRefusesOrAccepts() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        WriteUsers({"ana", "\xC1ngel"});
        ProgressStore store(FilePath());
        TFUsuarios dialog(store);
        dialog.SetMode(UserDialogMode::Save);
        ModalWatcher watcher([](QWidget* box) {
            if (IsMessageBox(box)) box->close();
        });
        // show() returns at once, unlike exec(), so the test can press keys itself and then read
        // result() from the dialog.
        dialog.show();
        QComboBox* box = NameBox(dialog);
        QVERIFY(box->isEditable());
        QCOMPARE(box->count(), 0);  // the saved names are not offered
        QCOMPARE(box->currentText(), QString());
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
                 QStringLiteral("Escriba el nombre de usuario para guardar:"));
        // An editable combo box hands its focus to the line edit inside it, so either of the two
        // may be reported as the focus widget.
        QVERIFY(dialog.focusWidget() == box || dialog.focusWidget() == box->lineEdit());

        // QTest types ASCII only.
        bool ascii =
            std::all_of(typed.begin(), typed.end(), [](QChar c) { return c.unicode() < 128; });
        if (ascii)
            QTest::keyClicks(box->lineEdit(), typed);
        else
            box->setEditText(typed);
        QCOMPARE(box->currentText(), typed);
        // Accepts with the mouse on the label; the other tests accept with the Return key, so both
        // ways are covered.
        QTest::mouseClick(dialog.findChild<QLabel*>(QStringLiteral("LabelAceptar")),
                          Qt::LeftButton);
        if (message.isEmpty()) {
            QVERIFY(Shown(watcher).isEmpty());
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QVERIFY(!dialog.isVisible());
            QCOMPARE(dialog.AcceptedName(), cp1252::FromQString(typed));
        } else {
            QCOMPARE(Shown(watcher), QStringList{message});
            // A refused name leaves the dialog open, so that the user can correct it.
            QVERIFY(dialog.isVisible());
        }
    }

    // A row has either a message, when the name is refused, or the Windows-1252 bytes that the
    // accepted name must become.
    void saveModeRefusesNamesTheFileCannotHold_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QByteArray>("stored");
        const QString refused =
            QStringLiteral("El nombre lleva caracteres que no se pueden guardar: ");
        const QString fix = QStringLiteral(". Escríbalo sin ellos.");
        QTest::newRow("Polish L with stroke")
            << QStringLiteral("Łukasz") << refused + QStringLiteral("Ł") + fix << QByteArray();
        // The second н is not repeated, while capital А and small а are two different characters,
        // so four letters give three in the message.
        QTest::newRow("Cyrillic, each letter named once")
            << QStringLiteral("Анна") << refused + QStringLiteral("А н а") + fix << QByteArray();
        // The emoji takes two UTF-16 units in a QString. The message must name it once and whole,
        // not as two halves.
        QTest::newRow("outside the first plane")
            << QStringLiteral("Ana 😀") << refused + QStringLiteral("😀") + fix << QByteArray();
        // The literal is split after \xD1 because the "a" that follows is a hexadecimal digit and
        // would be read as part of the escape.
        QTest::newRow("Windows-1252 letters and signs") << QStringLiteral("Ñandú Œ€") << QString()
                                                        << QByteArray(
                                                               "\xD1"
                                                               "and\xFA \x8C\x80");
        // The letter e followed by the combining accent U+0301 has to be stored as the single byte
        // 0xE9, the é of Windows-1252.
        QTest::newRow("accent typed apart from its letter")
            << QStringLiteral("Jose\u0301") << QString() << QByteArray("Jos\xE9");
    }
    void saveModeRefusesNamesTheFileCannotHold() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QByteArray, stored);
        // With "?" in place of each letter that does not fit, Łukasz and Анна would equal these
        // stored names. The expected message is the one about characters, not the one about an
        // existing user.
        WriteUsers({"?ukasz", "????"});  // what such names became before
        ProgressStore store(FilePath());
        TFUsuarios dialog(store);
        dialog.SetMode(UserDialogMode::Save);
        ModalWatcher watcher([](QWidget* box) {
            if (IsMessageBox(box)) box->close();
        });
        dialog.show();
        NameBox(dialog)->setEditText(typed);
        QTest::keyClick(NameBox(dialog), Qt::Key_Return);
        if (message.isEmpty()) {
            QVERIFY(Shown(watcher).isEmpty());
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QCOMPARE(QByteArray::fromStdString(dialog.AcceptedName()), stored);
        } else {
            QCOMPARE(Shown(watcher), QStringList{message});
            QVERIFY(dialog.isVisible());
            dialog.reject();
        }
    }

    void openModeListsTheSavedNames() {
        // The second name holds a bracket and a line break that would look like the start of
        // another section. It has to come back from the file as one name.
        WriteUsers({"Ana", "x]\r\n[Ana",
                    "\xD1"
                    "and\xFA"});
        ProgressStore store(FilePath());
        TFUsuarios dialog(store);
        dialog.SetMode(UserDialogMode::Open);
        dialog.show();
        QComboBox* box = NameBox(dialog);
        QVERIFY(!box->isEditable());
        // Three, not four: the line break inside the second name did not make another user.
        QCOMPARE(box->count(), 3);
        QCOMPARE(box->itemText(2), QStringLiteral("Ñandú"));
        QCOMPARE(box->currentIndex(), 0);
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
                 QStringLiteral("Seleccione un nombre de usuario de la lista:"));
        box->setCurrentIndex(1);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.AcceptedName(), std::string("x]\r\n[Ana"));

        // Reused: the next show starts from the first name again, in the mode now set.
        dialog.SetMode(UserDialogMode::Save);
        dialog.show();
        QVERIFY(box->isEditable());
        QCOMPARE(box->count(), 0);
        dialog.reject();
    }

    // init() has removed the file, so the store has no names to offer and accepting has nothing to
    // return.
    void openModeWithoutUsersRefusesToAccept() {
        ProgressStore store(FilePath());
        TFUsuarios dialog(store);
        dialog.SetMode(UserDialogMode::Open);
        ModalWatcher watcher([](QWidget* box) {
            if (IsMessageBox(box)) box->close();
        });
        dialog.show();
        QCOMPARE(NameBox(dialog)->count(), 0);
        // Key_Enter is the keypad key; the other tests press Key_Return, and both must accept.
        QTest::keyClick(NameBox(dialog), Qt::Key_Enter);
        QCOMPARE(Shown(watcher), QStringList{QStringLiteral("No hay ningún usuario guardado")});
        QVERIFY(dialog.isVisible());
        QTest::keyClick(NameBox(dialog), Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    void acceptAndCancelLabelsUnderlineWhileHovered() {
        ProgressStore store(FilePath());
        TFUsuarios dialog(store);
        dialog.show();
        // Hovering depends on mouse events reaching a window that is really on screen, so the test
        // waits for it before moving the mouse.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.size(), QSize(403, 241));
        auto* aceptar = dialog.findChild<QLabel*>(QStringLiteral("LabelAceptar"));
        auto* cancelar = dialog.findChild<QLabel*>(QStringLiteral("LabelCancelar"));
        for (const char* name : {"LabelAceptar", "ImgAceptar", "LabelCancelar", "ImgCancelar"})
            QVERIFY(dialog.findChild<QWidget*>(QString::fromLatin1(name))->cursor() ==
                    HandCursor());
        QVERIFY(!dialog.findChild<QWidget*>(QStringLiteral("EditClave"))->isVisible());

        QTest::mouseMove(aceptar, aceptar->rect().center());
        // The underline changes when the enter and leave events are handled, so these checks run
        // the event loop and try again until it does.
        QTRY_VERIFY(aceptar->font().underline());
        QVERIFY(!cancelar->font().underline());
        QTest::mouseMove(cancelar, cancelar->rect().center());
        QTRY_VERIFY(cancelar->font().underline());
        QTRY_VERIFY(!aceptar->font().underline());
        QTest::mouseClick(cancelar, Qt::LeftButton, {}, cancelar->rect().center());
        // The click closes the dialog while the mouse is still over the label. The underline must
        // be gone already, or it would still be there at the next show.
        QVERIFY(!cancelar->font().underline());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // The commands, on an engine with the fakes of the course tests in place of the main window.

    void saveRefusedOutsideTheCourse() {
        UserSession s(catalogue_, FilePath());
        // Started by hand, with no lesson loaded, to show that the refusal comes before anything
        // touches the clock; a save that goes ahead stops it.
        s.clock.running = true;
        ModalWatcher watcher;
        QVERIFY(!s.commands.mnuGuardarUsuarioClick(1));
        QCOMPARE(Shown(watcher),
                 QStringList{"Solo se puede guardar el avance de las lecciones del curso"});
        QVERIFY(s.clock.running);
        QVERIFY(!QFile::exists(FilePath()));
    }

    void saveAsksForANameOnlyWhenNeeded() {
        UserSession s(catalogue_, FilePath());
        s.engine.LoadBuiltInLesson(1);
        s.Type("p0 x");
        QVERIFY(s.clock.running);

        ModalScript script;
        script.dialogSteps = {TypeAndEnter("Ana")};
        ModalWatcher watcher(script.Handler());
        QVERIFY(s.commands.mnuGuardarUsuarioClick(0));
        QCOMPARE(script.dialogShows, 1);
        QCOMPARE(Shown(watcher), QStringList{"Se han guardado los datos de: Ana"});
        QCOMPARE(s.store.Load("Ana"), (UserProgress{"Ana", 2, 3, 1, 0, 1, 4, 0}));
        QCOMPARE(s.engine.State().CurrentUser, std::string("Ana"));
        QVERIFY(s.engine.State().ProgressSaved);
        QVERIFY(!s.clock.running);
        QCOMPARE(s.userLabel, QStringLiteral("Usuario: Ana"));

        // With a current user "&Guardar avance" writes at once...
        s.Type("l");
        QVERIFY(s.commands.mnuGuardarUsuarioClick(0));
        // Still 1: the dialog was not opened again for a user already known.
        QCOMPARE(script.dialogShows, 1);
        QCOMPARE(s.store.Load("Ana").NAciertos, 4);

        // ...and "Guardar avance como usuario..." asks; the new name becomes current.
        s.Type("2");
        // "ana" is refused because "Ana" is saved, and the dialog then comes back to the script
        // for its second step. Both steps count, so dialogShows goes from 1 to 3.
        script.dialogSteps = {TypeAndEnter("ana"), TypeAndEnter("Luis")};
        QVERIFY(s.commands.mnuGuardarUsuarioClick(1));
        QCOMPARE(script.dialogShows, 3);
        // The first two messages belong to the two earlier saves for Ana.
        QCOMPARE(Shown(watcher).mid(2), (QStringList{"Nombre de usuario que ya existe",
                                                     "Se han guardado los datos de: Luis"}));
        QCOMPARE(s.engine.State().CurrentUser, std::string("Luis"));
        QCOMPARE(s.store.Load("Luis").NAciertos, 5);
        // Saving under a new name leaves the former user's record at its last save, 4 hits against
        // the 5 of Luis.
        QCOMPARE(s.store.Load("Ana").NAciertos, 4);

        // A cancelled dialog saves nothing and leaves the clock stopped.
        s.Type(" ");
        script.dialogSteps = {[](TFUsuarios& d) { QTest::keyClick(NameBox(d), Qt::Key_Escape); }};
        QVERIFY(!s.commands.mnuGuardarUsuarioClick(1));
        QVERIFY(!s.clock.running);
        QVERIFY(!s.engine.State().ProgressSaved);
        QCOMPARE(s.engine.State().CurrentUser, std::string("Luis"));
    }

    void failedSaveStopsTheChain() {
        // The folder does not exist, so every write to this path fails.
        const QString path = dir_.filePath(QStringLiteral("no-such-folder/UsuariosTecleon.ini"));
        UserSession s(catalogue_, path);
        s.engine.LoadBuiltInLesson(0);
        s.engine.State().CurrentUser = "Ana";
        s.Type("p0");
        ModalScript script;
        // Meant for the question about unsaved work further down. The error boxes are closed by
        // the same script.
        script.answer = QStringLiteral("btnYes");
        ModalWatcher watcher(script.Handler());

        QVERIFY(!s.commands.mnuGuardarUsuarioClick(0));
        QCOMPARE(Shown(watcher), QStringList{"Unable to write to " + path});
        QVERIFY(!s.engine.State().ProgressSaved);
        QCOMPARE(s.userLabel, QString());

        // Set by hand so that the check after the call proves that this failed save stops the
        // clock.
        s.clock.running = true;
        QVERIFY(!s.commands.ConfirmUnsavedWork());
        // The three are the first error, the question, which gets a yes, and the second error. As
        // the save failed, ConfirmUnsavedWork returns false and whatever was to follow must not go
        // on.
        QCOMPARE(Shown(watcher).size(), 3);
        QCOMPARE(Shown(watcher)[2], "Unable to write to " + path);
        QVERIFY(!s.clock.running);

        // A user typed in a dialog is current even when the write failed.
        UserSession t(catalogue_, path);
        t.engine.LoadBuiltInLesson(0);
        script.dialogSteps = {TypeAndEnter("Eva")};
        QVERIFY(!t.commands.mnuGuardarUsuarioClick(0));
        QCOMPARE(t.engine.State().CurrentUser, std::string("Eva"));
    }

    // With yes or no the clock must be running afterwards, although a save from the menu leaves it
    // stopped. Only the cancelled question leaves it stopped.
    void unsavedWorkQuestionOnClose_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("mayClose");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("clockRunning");
        QTest::newRow("Si") << "btnYes" << true << true << true;
        QTest::newRow("No") << "btnNo" << true << false << true;
        QTest::newRow("Cancelar") << "btnCancel" << false << false << false;
    }
    void unsavedWorkQuestionOnClose() {
        QFETCH(QString, button);
        QFETCH(bool, mayClose);
        QFETCH(bool, saved);
        QFETCH(bool, clockRunning);
        UserSession s(catalogue_, FilePath());
        s.engine.LoadBuiltInLesson(0);
        s.engine.State().CurrentUser = "Ana";
        s.Type("p0 ");
        QVERIFY(s.clock.running);

        ModalScript script;
        script.answer = button;
        ModalWatcher watcher(script.Handler());
        QCOMPARE(s.commands.ConfirmUnsavedWork(), mayClose);
        // value(0) gives an empty string when no box was seen, so the comparison fails cleanly
        // where an index would be out of range.
        QCOMPARE(Shown(watcher).value(0),
                 QStringLiteral("No ha guardado el trabajo realizado. ¿Desea guardarlo ahora?"));
        QCOMPARE(QFile::exists(FilePath()), saved);
        if (saved) {
            QCOMPARE(Shown(watcher).value(1), QStringLiteral("Se han guardado los datos de: Ana"));
            QCOMPARE(s.store.Load("Ana").NAciertos, 3);
        }
        QCOMPARE(s.engine.State().ProgressSaved, saved);
        QCOMPARE(s.clock.running, clockRunning);
        // Ana is already the current user, so saving from the question needs no name.
        QCOMPARE(script.dialogShows, 0);
    }

    void noQuestionWithoutUnsavedWorkOfAUser() {
        UserSession s(catalogue_, FilePath());
        s.engine.LoadBuiltInLesson(0);
        s.Type("p0");  // unsaved, but nobody's
        ModalWatcher watcher;
        QVERIFY(s.commands.ConfirmUnsavedWork());
        s.engine.State().CurrentUser = "Ana";
        s.engine.LoadBuiltInLesson(1);  // loading drops the work without a question
        QVERIFY(s.commands.ConfirmUnsavedWork());
        QVERIFY(Shown(watcher).isEmpty());
    }

    // The first session is destroyed at the end of the inner block, so whatever the second one
    // shows after opening can only come from the file.
    void savedPlaceReopensAfterARestart() {
        {
            UserSession first(catalogue_, FilePath());
            first.engine.ChoosePack(1);
            first.engine.LoadBuiltInLesson(2);
            first.Type("1 2 3456 789+-*/987 654 321 123 ");
            first.Type("x");
            first.engine.ClockTick();
            QCOMPARE(first.engine.State().NLinea, 4);
            QCOMPARE(first.engine.State().PosEnLinea, 17);
            ModalScript script;
            script.dialogSteps = {TypeAndEnter("Ana")};
            ModalWatcher watcher(script.Handler());
            QVERIFY(first.commands.mnuGuardarUsuarioClick(0));
        }
        UserSession second(catalogue_, FilePath());
        // Starts from another lesson, so the checks below fail if opening the user leaves the pack
        // or the lesson as it was.
        second.engine.LoadBuiltInLesson(0);
        ModalScript script;
        script.dialogSteps = {[](TFUsuarios& d) { QTest::keyClick(NameBox(d), Qt::Key_Return); }};
        ModalWatcher watcher(script.Handler());
        second.commands.mnuAbrirUsuarioClick();
        QVERIFY(Shown(watcher).isEmpty());
        QCOMPARE(second.checkedPacks, std::vector<int>{1});
        const LessonState& st = second.engine.State();
        QCOMPARE(second.engine.CurrentPack(), 1);
        QCOMPARE(st.NLeccion, 3);
        QCOMPARE(st.NLinea, 4);
        QCOMPARE(st.PosEnLinea, 17);
        QCOMPARE(st.NAciertos, 32);
        QCOMPARE(st.NErrores, 1);
        QCOMPARE(st.NSegundos, 1);
        QCOMPARE(st.CurrentUser, std::string("Ana"));
        QCOMPARE(second.view.lineToCopy, std::string("456 789 000"));
        // 32 right keys out of 33 are 96.97%, shown as 97%.
        QCOMPARE(second.view.figures.aciertos, std::string("N\xBA de aciertos: 32 (97%)"));
        QCOMPARE(second.userLabel, QStringLiteral("Usuario: Ana"));
    }

    void damagedRecordIsNotApplied() {
        IniFile ini;
        for (auto [key, value] :
             {std::pair{"NLeccion", "3"}, {"NLinea", "9"}, {"PosEnLinea", "1"}, {"NCurso", "1"}})
            ini.SetValue("Ana", key, value);
        QFile file(FilePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(ini.Text()));
        // Closed explicitly because the QFile lives until the end of the test, and its bytes could
        // still be in the buffer when the store reads the file.
        file.close();

        UserSession s(catalogue_, FilePath());
        s.engine.LoadBuiltInLesson(4);
        s.Type("p0");
        ModalScript script;
        script.answer = QStringLiteral("btnNo");
        script.dialogSteps = {[](TFUsuarios& d) { QTest::keyClick(NameBox(d), Qt::Key_Return); }};
        ModalWatcher watcher(script.Handler());
        s.commands.mnuAbrirUsuarioClick();
        QCOMPARE(Shown(watcher), QStringList{QStringLiteral(
                                     "El avance guardado de Ana está dañado y no se puede usar")});
        // The session must stay just as it was: lesson index 4 is lesson 5, and the two keys typed
        // leave the place at position 3.
        QCOMPARE(s.engine.State().NLeccion, 5);
        QCOMPARE(s.engine.State().PosEnLinea, 3);
        QCOMPARE(s.engine.State().CurrentUser, std::string());
        QVERIFY(s.checkedPacks.empty());
        QCOMPARE(s.userLabel, QString());
    }

    // Cancelling the question ends the command before the dialog is shown, so Ana stays current
    // with her work unsaved.
    void openAsksAboutUnsavedWorkFirst() {
        WriteUsers({"Luis"});
        UserSession s(catalogue_, FilePath());
        s.engine.LoadBuiltInLesson(0);
        s.engine.State().CurrentUser = "Ana";
        s.Type("p");
        ModalScript script;
        script.answer = QStringLiteral("btnCancel");
        ModalWatcher watcher(script.Handler());
        s.commands.mnuAbrirUsuarioClick();
        QCOMPARE(script.dialogShows, 0);
        QCOMPARE(s.engine.State().CurrentUser, std::string("Ana"));
    }

    void finishedLessonLoadsAndSavesTheNext() {
        UserSession s(catalogue_, FilePath());
        s.engine.LoadBuiltInLesson(18);
        s.engine.State().CurrentUser = "Ana";
        ModalScript script;
        ModalWatcher watcher(script.Handler());
        s.Type("p0 l19segunda");
        QCOMPARE(s.host.saves, 1);
        QCOMPARE(Shown(watcher), QStringList{"Se han guardado los datos de: Ana"});
        QCOMPARE(s.store.Load("Ana"), (UserProgress{"Ana", 20, 0, 0, 0, 1, 1, 0}));

        // The last lesson ends in a reset, which saves nothing; a later save keeps lesson 20 at
        // line 0, which opens at its start.
        s.Type("p0 l20segunda");
        QCOMPARE(s.host.saves, 1);
        QVERIFY(s.commands.mnuGuardarUsuarioClick(0));
        QCOMPARE(s.store.Load("Ana"), (UserProgress{"Ana", 20, 0, 0, 0, 0, 0, 0}));
        script.dialogSteps = {[](TFUsuarios& d) { QTest::keyClick(NameBox(d), Qt::Key_Return); }};
        s.commands.mnuAbrirUsuarioClick();
        // The save just before needed no dialog, so this one showing is that of the open command.
        QCOMPARE(script.dialogShows, 1);
        QCOMPARE(s.engine.State().NLeccion, 20);
        QCOMPARE(s.engine.State().PosEnLinea, 1);
        QCOMPARE(s.view.lineToCopy, std::string("p0 l20"));
    }
};

// Supplies a main() with a QApplication, which widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(UsersUiTest)
#include "users_ui_test.moc"
