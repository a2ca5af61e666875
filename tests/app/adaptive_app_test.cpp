#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <memory>

#include "adaptive_commands.h"
#include "catalogue.h"
#include "cp1252.h"
#include "cue_player.h"
#include "key_typing.h"
#include "main_menu.h"
#include "modal_watcher.h"
#include "tform1.h"
#include "tfpracticaadaptativa.h"
#include "tfresultados.h"

class AdaptiveAppTest : public QObject {
    Q_OBJECT

    Catalogue catalogue_ = [] {
        std::array<CoursePack, kPackCount> packs;
        for (CoursePack& pack : packs)
            for (int i = 0; i < kLessonsPerPack; ++i) pack.PackBodies[i] = "asdf";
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
        QCOMPARE(form.Engine().FileLabel(), cp1252::FromQString(QStringLiteral("Práctica adaptativa")));
        const std::vector<std::string> first = form.Engine().State().LessonLines;
        QVERIFY(!first.empty());
        for (const std::string& line : first)
            QVERIFY2(line.find_first_not_of(cp1252::FromQString(QStringLiteral("asdfjklñ "))) ==
                         std::string::npos,
                     line.c_str());

        while (results == 0 && form.Engine().State().LessonActive())
            TypeKeys(&form, cp1252::ToQString(form.Engine().State().CurrentLine));
        QCOMPARE(results, 1);
        QVERIFY(form.Engine().State().AdaptivePractice);
        QVERIFY(form.Engine().State().LessonActive());
        QVERIFY(form.Engine().State().LessonLines != first);
        QCOMPARE(form.Adaptive().Learner().progress.Occurrences('a') > 0, true);
    }

    void cancellingTheWindowLeavesTheLessonAsItWas() {
        QtCuePlayer cues;
        cues.SetSoundOn(false);
        TForm1 form(catalogue_, cues);
        form.show();
        const std::string label = form.Engine().FileLabel();
        ModalWatcher watcher;
        form.Menu().mnuPracticaAdaptativa->trigger();
        QCOMPARE(form.Engine().FileLabel(), label);
        QVERIFY(!form.Engine().State().AdaptivePractice);
    }
};

std::unique_ptr<QObject> MakeAdaptiveAppTest() { return std::make_unique<AdaptiveAppTest>(); }

#include "adaptive_app_test.moc"
