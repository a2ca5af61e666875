// The keyboard choice under "Opciones": what the windows draw, what the user's section keeps,
// and the notice about a desktop layout the program cannot draw.
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QTest>
#include <memory>
#include <optional>

#include "catalogue.h"
#include "cue_player.h"
#include "explanation_panel.h"
#include "ini_file.h"
#include "kept_file.h"
#include "keyboard_commands.h"
#include "main_menu.h"
#include "modal_watcher.h"
#include "progress_store.h"
#include "tform1.h"
#include "tfteclado.h"
#include "tfusuarios.h"

namespace {

// Message boxes are closed; the user dialog gets name typed (save) or its first name accepted.
ModalWatcher::Answer SavingOrOpening(const QString& name = QString()) {
    // The name is captured by value here and again in the timer's lambda, because both run after
    // this function has returned and its parameter is gone.
    return [name](QWidget* box) {
        auto* dialog = qobject_cast<TFUsuarios*>(box);
        if (!dialog) {
            box->close();
            return;
        }
        QTimer::singleShot(0, dialog, [dialog, name] {
            auto* names = dialog->findChild<QComboBox*>(QStringLiteral("CBUsuarios"));
            // When opening, the name is ignored and Return takes what the box already shows.
            if (dialog->Mode() == UserDialogMode::Save) names->setEditText(name);
            QTest::keyClick(names, Qt::Key_Return);
        });
    };
}

QString ExplanationShown(TForm1& form) {
    // Takes the first accessible item as the explanation, so the panel must exist and have at
    // least one item.
    return form.findChild<ExplanationPanel*>()->AccessibleItems().front().text();
}

std::string KeptValue(const QString& path, const std::string& user, const std::string& key) {
    QFile file(path);
    // A missing file and a missing key give different words, so a failed comparison tells which of
    // the two it was.
    if (!file.open(QIODevice::ReadOnly)) return "(no file)";
    const QByteArray bytes = file.readAll();
    return IniFile(std::string(bytes.constData(), bytes.size()))
        .Value(user, key)
        .value_or("(none)");
}

}  // namespace

class KeyboardChoiceAppTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<TForm1> NewForm() {
        auto form = std::make_unique<TForm1>(catalogue_, *cues_);
        form->show();
        return form;
    }

    const Catalogue catalogue_;
    std::unique_ptr<QtCuePlayer> cues_;
    std::optional<KeptFile> kept_;
    QString path_;

  private slots:
    void initTestCase() {
        // Done before the first init() removes the file, and undone only after the last cleanup(),
        // so kept_ spans all the tests.
        kept_.emplace(ProgramProgressStore().Path());
        path_ = kept_->Path();
    }
    void cleanupTestCase() { kept_.reset(); }
    void init() {
        // Each test starts without a progress file, hence with no user and no stored choice.
        QFile::remove(path_);
        cues_ = std::make_unique<QtCuePlayer>();
        cues_->SetSoundOn(false);
    }
    void cleanup() { cues_.reset(); }

    void choiceSwitchesGuidesKeysAndExplanation() {
        auto form = NewForm();
        MainMenu& m = form->Menu();
        QVERIFY(m.mnuTecladoDelSistema->isChecked());
        QCOMPARE(form->ActiveLayout().Name(), std::string("es"));
        // Lesson 19 of the first method names the key of the acute accent.
        m.lessonItems[18]->trigger();
        // Spain's explanation is kept for two comparisons: the Latin-American one must differ from
        // it, and switching back must restore it word for word.
        const QString spain = ExplanationShown(*form);

        m.mnuTecladoLatinoamerica->trigger();
        QVERIFY(!m.mnuTecladoDelSistema->isChecked());
        QCOMPARE(form->ActiveLayout().Name(), std::string("latam"));
        QCOMPARE(form->Keyboard().LayoutCaption(), QStringLiteral("Teclado: Latinoamérica"));
        QVERIFY(ExplanationShown(*form) != spain);
        QVERIFY(ExplanationShown(*form).contains(QStringLiteral("a la derecha de la \"P\"")));

        m.mnuTecladoEspana->trigger();
        QCOMPARE(form->ActiveLayout().Name(), std::string("es"));
        QCOMPARE(form->Keyboard().LayoutCaption(), QStringLiteral("Teclado: España"));
        QCOMPARE(ExplanationShown(*form), spain);
    }

    void eachUserKeepsAndGetsBackTheirChoice() {
        {
            // The choice is made before there is a user, so saving Ana must write it into her new
            // section.
            auto form = NewForm();
            form->Menu().mnuTecladoLatinoamerica->trigger();
            ModalWatcher watcher(SavingOrOpening(QStringLiteral("Ana")));
            form->Menu().mnuGuardarUsuario->trigger();
            QCOMPARE(form->Engine().State().CurrentUser, std::string("Ana"));
        }
        QCOMPARE(KeptValue(path_, "Ana", "Teclado"), std::string("latam"));

        auto form = NewForm();
        // The file already holds "latam" for Ana, yet a new form starts with Spain's: the choice
        // belongs to the user and takes effect when she is opened.
        QCOMPARE(form->ActiveLayout().Name(), std::string("es"));
        {
            ModalWatcher watcher(SavingOrOpening());
            form->Menu().mnuAbrirUsuario->trigger();
            // The watcher answered the user dialog but collected no texts, so opening Ana brought
            // up no message box.
            QVERIFY(watcher.texts.isEmpty());
        }
        QVERIFY(form->Menu().mnuTecladoLatinoamerica->isChecked());
        QCOMPARE(form->ActiveLayout().Name(), std::string("latam"));

        // A change of an opened user is kept at once, the rest of the section as it was.
        const std::string lesson = KeptValue(path_, "Ana", "NLeccion");
        form->Menu().mnuTecladoEspana->trigger();
        QCOMPARE(KeptValue(path_, "Ana", "Teclado"), std::string("es"));
        QCOMPARE(KeptValue(path_, "Ana", "NLeccion"), lesson);
        // And a later save of the progress keeps it too.
        ModalWatcher watcher(SavingOrOpening());
        form->Menu().mnuGuardarUsuario->trigger();
        QCOMPARE(KeptValue(path_, "Ana", "Teclado"), std::string("es"));
    }

    void choiceWithoutAUserWritesNothing() {
        auto form = NewForm();
        form->Menu().mnuTecladoLatinoamerica->trigger();
        // The path did not exist after init(), so any file here would come from the menu command.
        // Without a user there is no section to keep the choice in.
        QVERIFY(!QFile::exists(path_));
    }

    void desktopLayoutWeCannotDrawIsToldOnceAndTheChoiceHolds() {
        auto form = NewForm();
        form->Menu().mnuTecladoLatinoamerica->trigger();
        ModalWatcher watcher;
        KeyboardCommands& keyboards = form->LayoutCommands();
        // The desktop's layout is handed in directly, so the test does not depend on the keyboard
        // of the machine it runs on.
        keyboards.SetSystemLayout(SystemLayout{"us", ""});
        QTRY_COMPARE(watcher.texts.size(), 1);
        // The box wraps the text its own way.
        QString shown = watcher.texts.front();
        // Line ends are removed without putting a space in their place, which is why the expected
        // text reads "Latinoamérica.Las" where one sentence ends a line and the next begins
        // another.
        shown.remove(QLatin1Char('\n'));
        QCOMPARE(shown, QStringLiteral("La distribución del teclado del sistema (us) no es la de "
                                       "España ni la de Latinoamérica.Las guías muestran el "
                                       "teclado de Latinoamérica; puede elegir otro en Opciones, "
                                       "Distribución del teclado."));
        QCOMPARE(form->ActiveLayout().Name(), std::string("latam"));

        // Spain's layout can be drawn, but its "dvorak" variant cannot. That second undrawable
        // layout must not bring another notice, although it differs from the "us" that caused the
        // first.
        keyboards.SetSystemLayout(SystemLayout{"es", ""});
        keyboards.SetSystemLayout(SystemLayout{"es", "dvorak"});
        // A notice arrives through the event loop, so the loop runs for a moment to let an
        // unwanted one appear before the count is checked.
        QTest::qWait(50);
        QCOMPARE(watcher.texts.size(), 1);
        // "El del sistema" follows the desktop where it can, and draws Spain's where it cannot.
        form->Menu().mnuTecladoDelSistema->trigger();
        // The desktop is still on the "dvorak" variant here, so Spain's keyboard is the fallback
        // and not a match.
        QCOMPARE(form->ActiveLayout().Name(), std::string("es"));
        // With the system's choice active, a change of the desktop layout takes effect at once,
        // without another menu command. Earlier, with Latin America chosen by hand, the same call
        // with "us" left the active layout as it was.
        keyboards.SetSystemLayout(SystemLayout{"latam", ""});
        QCOMPARE(form->ActiveLayout().Name(), std::string("latam"));
        QCOMPARE(form->Keyboard().LayoutCaption(), QStringLiteral("Teclado: Latinoamérica"));
    }
};

std::unique_ptr<QObject> MakeKeyboardChoiceAppTest() {
    return std::make_unique<KeyboardChoiceAppTest>();
}

#include "keyboard_choice_app_test.moc"
