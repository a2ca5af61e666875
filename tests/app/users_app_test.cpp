/*
 * Drives the whole main window with menu actions and keystrokes to check that a user's place in a
 * lesson is written to the progress file, comes back in a new window, and is asked about when the
 * window closes with work unsaved. Modal boxes are answered by a ModalWatcher, which has to exist
 * before the action that opens the box. init() deletes the progress file and makes a silent cue
 * player, so a window can be built only after it has run.
 */
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <optional>

#include "catalogue.h"
#include "cp1252.h"
#include "cue_player.h"
#include "kept_file.h"
#include "key_typing.h"
#include "main_menu.h"
#include "modal_watcher.h"
#include "progress_store.h"
#include "results_panel.h"
#include "small_catalogue.h"
#include "tform1.h"
#include "tfusuarios.h"
#include "typing_area.h"

namespace {

void Type(TForm1& form, const QString& text) { TypeKeys(&form, text); }

// Message boxes get the button named answer (or are closed); the user dialog gets name typed
// (save) or its first name accepted (open).
ModalWatcher::Answer Answering(const QString& answer, const QString& name = QString()) {
    return [answer, name](QWidget* box) {
        if (auto* dialog = qobject_cast<TFUsuarios*>(box)) {
            // The typing is queued with a zero timer, so this callback returns before Return
            // accepts the dialog; with the dialog as context, the call is dropped if the dialog is
            // destroyed first.
            QTimer::singleShot(0, dialog, [dialog, name] {
                auto* names = dialog->findChild<QComboBox*>(QStringLiteral("CBUsuarios"));
                if (dialog->Mode() == UserDialogMode::Save) names->setEditText(name);
                QTest::keyClick(names, Qt::Key_Return);
            });
            return;
        }
        auto* button = box->findChild<QPushButton*>(answer);
        if (button && button->isVisible())
            button->click();
        else
            box->close();
    };
}

QStringList Shown(const ModalWatcher& watcher) {
    // Line breaks are taken out of a copy, so the tests can compare a message with a one-line
    // literal wherever the box wraps it.
    QStringList texts = watcher.texts;
    for (QString& text : texts) text.remove(QLatin1Char('\n'));
    return texts;
}

}  // namespace

class UsersAppTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<TForm1> NewForm() {
        auto form = std::make_unique<TForm1>(catalogue_, *cues_);
        form->show();
        return form;
    }
    QString UserLabel(TForm1& form) { return form.Results().User(); }
    // A user at line 1 of lesson 1 with three keys typed and not saved.
    void MakeUnsavedWork(TForm1& form) {
        {
            // The block ends this watcher before the caller sets up its own with other answers.
            ModalWatcher watcher(Answering(QString(), QStringLiteral("Ana")));
            form.Menu().mnuGuardarUsuario->trigger();
        }
        QCOMPARE(form.Engine().State().CurrentUser, std::string("Ana"));
        Type(form, QStringLiteral("p0 "));
        QVERIFY(!form.Engine().State().ProgressSaved);
        QVERIFY(form.Clock().IsRunning());
    }

    Catalogue catalogue_ = SmallCatalogue();
    std::unique_ptr<QtCuePlayer> cues_;
    std::optional<KeptFile> kept_;
    QString path_;

  private slots:
    void initTestCase() {
        kept_.emplace(ProgramProgressStore().Path());
        path_ = kept_->Path();
    }
    void cleanupTestCase() { kept_.reset(); }
    void init() {
        // Without this, a user saved by one test would still be there to open in the next.
        QFile::remove(path_);
        cues_ = std::make_unique<QtCuePlayer>();
        cues_->SetSoundOn(false);
    }
    void cleanup() { cues_.reset(); }

    void savedPlaceReopensInAFreshWindow() {
        {
            auto form = NewForm();
            form->Menu().packItems[1]->trigger();
            form->Menu().lessonItems[2]->trigger();
            // 33 keys, of which only the final x is wrong: 32 hits and 1 error, shown below as 97%
            // (32 / 33 = 96.97%).
            Type(*form, QStringLiteral("1 2 3456 789+-*/987 654 321 123 x"));
            form->Engine().ClockTick();
            QCOMPARE(form->Engine().State().NLinea, 4);
            QCOMPARE(form->Engine().State().PosEnLinea, 17);
            ModalWatcher watcher(Answering(QString(), QStringLiteral("Ana")));
            form->Menu().mnuGuardarUsuario->trigger();
            QCOMPARE(Shown(watcher),
                     QStringList{QStringLiteral("Se han guardado los datos de: Ana")});
            QCOMPARE(UserLabel(*form), QStringLiteral("Usuario: Ana"));
        }
        auto form = NewForm();
        QCOMPARE(UserLabel(*form), QString());
        ModalWatcher watcher(Answering(QString()));
        form->Menu().mnuAbrirUsuario->trigger();
        QVERIFY(Shown(watcher).isEmpty());
        QVERIFY(form->Menu().packItems[1]->isChecked());
        QVERIFY(!form->Menu().packItems[0]->isChecked());
        // A reference into the live engine, so the last check sees the key typed after reopening
        // move the place from 17 to 18.
        const LessonState& s = form->Engine().State();
        QCOMPARE(form->Engine().CurrentPack(), 1);
        QCOMPARE(s.NCurso, 1);
        QCOMPARE(s.NLeccion, 3);
        QCOMPARE(s.NLinea, 4);
        QCOMPARE(s.PosEnLinea, 17);
        QCOMPARE(s.NAciertos, 32);
        QCOMPARE(s.NErrores, 1);
        QCOMPARE(s.NSegundos, 1);
        QCOMPARE(form->Area().LineToCopy(), QStringLiteral("456 789 000"));
        QCOMPARE(form->Results().Shown().aciertos, cp1252::FromUtf8("Nº de aciertos: 32 (97%)"));
        QCOMPARE(form->Results().Shown().tiempo, cp1252::FromUtf8("Tiempo: 0 m. 1 sg."));
        QCOMPARE(UserLabel(*form), QStringLiteral("Usuario: Ana"));
        Type(*form, QStringLiteral("4"));
        QCOMPARE(s.PosEnLinea, 18);
    }

    void closingAsksAboutUnsavedWork_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("saved");
        QTest::newRow("Si") << "btnYes" << true << true;
        QTest::newRow("No") << "btnNo" << true << false;
        QTest::newRow("Cancelar") << "btnCancel" << false << false;
    }
    void closingAsksAboutUnsavedWork() {
        QFETCH(QString, button);
        QFETCH(bool, closes);
        QFETCH(bool, saved);
        auto form = NewForm();
        MakeUnsavedWork(*form);
        // MakeUnsavedWork has just written this file by saving the user; with it gone, a file
        // found after closing can only come from the answer given.
        QFile::remove(path_);

        ModalWatcher watcher(Answering(button));
        QCOMPARE(form->close(), closes);
        // value(0) gives an empty string when no box was shown, so the comparison fails instead of
        // reading past the end.
        QCOMPARE(Shown(watcher).value(0),
                 QStringLiteral("No ha guardado el trabajo realizado. ¿Desea guardarlo ahora?"));
        QCOMPARE(QFile::exists(path_), saved);
        if (saved) QCOMPARE(ProgressStore(path_).Load("Ana").NAciertos, 3);
        if (!closes) {
            QVERIFY(form->isVisible());
            // Asking has stopped the clock that the typed keys had started, and cancelling leaves
            // it stopped.
            QVERIFY(!form->Clock().IsRunning());
        }
    }

    void closingWithoutAUserAsksNothing() {
        auto form = NewForm();
        Type(*form, QStringLiteral("p0 "));
        ModalWatcher watcher;
        QVERIFY(form->close());
        QVERIFY(Shown(watcher).isEmpty());
    }
};

// The class exists only in this .cpp, so a test runner gets it as a plain QObject.
std::unique_ptr<QObject> MakeUsersAppTest() { return std::make_unique<UsersAppTest>(); }

#include "users_app_test.moc"
