/*
 * Drives exams through the real main form: its menu, the file dialog, key events and the results
 * window. Menu items and the last key of an exam open modal windows that do not return until
 * closed, so a ModalWatcher has to be in place beforehand; its callback inspects the window and
 * closes it. The tests then read the engine's state, held by reference so that it follows each
 * change. init() and cleanup() give each test a fresh form.
 */
#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "catalogue.h"
#include "cp1252.h"
#include "cue_player.h"
#include "key_typing.h"
#include "main_menu.h"
#include "modal_watcher.h"
#include "results_panel.h"
#include "tcoloredlabel.h"
#include "tform1.h"
#include "tfresultadosexamen.h"

namespace {

// How many strongly red pixels the area holds.
int RedPixels(const QImage& image, const QRect& area) {
    int count = 0;
    // Clipping to the image keeps pixelColor within its valid coordinates, so an area reaching
    // past an edge is counted in part.
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Pure red (255, 0, 0) counts; the lime text (0, 255, 0) and the black background do
            // not. Faint edge pixels of a red letter may fall below the limit.
            if (pixel.red() > 128 && pixel.green() < 64) ++count;
        }
    return count;
}

}  // namespace

class ExamAppTest : public QObject {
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
        // The form was built on a reference to the cue player, so it goes first.
        form.reset();
        cues.reset();
    }

    void examMenuItemsCarryTheExamInTheirTag() {
        // The checks below address the items by position, so inserting a menu item shifts their
        // indexes.
        const QList<QAction*> items = form->Menu().mnuExamenes->actions();
        QCOMPARE(items.size(), 11);
        QCOMPARE(items[0]->text(), QStringLiteral("&Abrir archivo txt con su propio examen..."));
        QCOMPARE(items[5]->text(), QStringLiteral("Ver/Imprimir examen nº 2"));
        QCOMPARE(items[6]->text(), QStringLiteral("Realizar examen nº 2"));
        QVERIFY(items[10]->isSeparator());
        for (QAction* item : items) QVERIFY(item->isSeparator() || item->isEnabled());

        QString viewed;
        {
            // Lives only in this block, so it is gone before the exam is started below. The box
            // must be closed here or trigger() would not return.
            ModalWatcher watcher([&viewed](QWidget* box) {
                if (auto* memo = box->findChild<QPlainTextEdit*>(QStringLiteral("Memo1")))
                    viewed = memo->toPlainText();
                box->close();
            });
            items[5]->trigger();
        }
        QVERIFY(viewed.startsWith(QStringLiteral(
            "La generalización de las peticiones de indulto se ha convertido en un\n")));
        items[6]->trigger();
        QCOMPARE(form->Results().FileName(), QStringLiteral("Examen nº 2"));
        QVERIFY(form->Engine().State().ExamMode);
    }

    // The same file through the exam item and through the lesson item.
    void ownFileIsAnExamOnlyThroughTheExamItem() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("propio.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Written without text mode, so the "\r\n" pairs reach the file as they stand; the check
        // on CurrentLine then shows that the line end was taken off.
        file.write("primera linea\r\nsegunda\r\n");
        file.close();
        QString title;
        ModalWatcher watcher([&](QWidget* box) {
            auto* dialog = qobject_cast<QFileDialog*>(box);
            if (!dialog) {
                box->close();
                return;
            }
            title = dialog->windowTitle();
            // Deferred to the next turn of the event loop, so that the dialog is accepted after
            // this callback has returned.
            QTimer::singleShot(0, dialog, [dialog, path] {
                // "fileNameEdit" is the name of the line edit in Qt's own file dialog; a native
                // dialog has no such child.
                dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
                // QFileDialog makes accept() protected, while QDialog has it public; the call
                // through the base still runs the override.
                static_cast<QDialog*>(dialog)->accept();
            });
        });
        const LessonState& state = form->Engine().State();
        form->Menu().mnuSuExamen->trigger();
        QCOMPARE(title, QStringLiteral("Abrir archivo txt con su propio examen..."));
        QVERIFY(state.ExamMode);
        QCOMPARE(state.NLeccion, 0);
        QCOMPARE(form->Results().FileName(), QStringLiteral("propio.txt"));
        // The same path is chosen again, so the differing ExamMode comes from the menu item and
        // not from the file.
        form->Menu().mnuSuTema->trigger();
        QCOMPARE(title, QStringLiteral("Abrir archivo txt con su propia Lección..."));
        QVERIFY(!state.ExamMode);
        QCOMPARE(state.CurrentLine, std::string("primera linea"));
    }

    // Exam 1 typed through key events with the second key of every line wrong.
    void examTypedEndToEndShowsEveryWrongKeyInRed() {
        form->Menu().startExamItems[0]->trigger();
        const LessonState& state = form->Engine().State();
        // A copy, because the expected texts and keys are still needed while the exam runs on and
        // its state changes.
        const std::vector<std::string> lines = state.LessonLines;
        QCOMPARE(lines.size(), 82u);
        std::string expectedOriginal, expectedMarkup;
        QStringList keys;
        for (const std::string& line : lines) {
            // "W" is the wrong key unless the line has a "W" there, when "K" takes its place, so
            // the second key is wrong in every line.
            const char wrong = line[1] == 'W' ? 'K' : 'W';
            std::string typed = line;
            typed[1] = wrong;
            keys << cp1252::ToQString(typed);
            expectedOriginal += line + '\r';
            // A line "La casa" typed as "LW casa" gives "L<C:red>W<C:lime> casa</>": one red
            // letter, then back to lime up to the line's end.
            expectedMarkup +=
                line.substr(0, 1) + "<C:red>" + wrong + "<C:lime>" + line.substr(2) + "</>";
        }

        // Set at the end of the callback. Without it the test would pass if the window did not
        // open or if a check inside stopped early.
        bool inspected = false;
        ModalWatcher watcher([&](QWidget* box) {
            auto* window = qobject_cast<TFResultadosExamen*>(box);
            if (!window) {
                box->close();
                return;
            }
            // A failing QCOMPARE returns from the callback at once; the guard still closes the
            // window, which would otherwise block the test.
            auto closeWindow = qScopeGuard([window] { window->reject(); });
            QCOMPARE(state.ExamOriginalText, expectedOriginal);
            QCOMPARE(state.ExamTypedMarkup, expectedMarkup);
            TColoredLabel& typedLabel = window->TypedLabel();
            QCOMPARE(cp1252::FromQString(typedLabel.text()), expectedMarkup);
            QCOMPARE(window->findChild<QLabel*>(QStringLiteral("LabelNErrores"))->text(),
                     QStringLiteral("Nº de errores: 82 (1%)"));
            const QImage image = typedLabel.grab().toImage();
            const QFontMetrics metrics(typedLabel.font());
            // The height of one line in the label's font; line i is expected to start at i * h.
            const int h = metrics.size(Qt::TextSingleLine, QStringLiteral("Wg")).height();
            // First, middle and last of the 82 lines, so a line height that is slightly off would
            // show up as drift further down.
            for (int i : {0, 40, 81}) {
                const QString line = keys[i];
                // The wrong key lies between the widths of the first one and the first two
                // characters typed.
                const int x0 = metrics.horizontalAdvance(line.left(1));
                const int x1 = metrics.horizontalAdvance(line.left(2));
                // Glyphs may overhang their advance by a few pixels.
                const QRect wrongKey(x0 - 3, i * h, x1 - x0 + 6, h);
                QVERIFY2(RedPixels(image, wrongKey) > 5, qPrintable(line));
                // Equal counts for the whole row and for the key's rectangle mean there is no red
                // anywhere else in that line.
                QCOMPARE(RedPixels(image, QRect(0, i * h, image.width(), h)),
                         RedPixels(image, wrongKey));
            }
            inspected = true;
        });
        // The last key opens the results window inside TypeKeys, so the callback has run by the
        // time the loop ends. The exam texts it compared are cleared afterwards, as the checks
        // below expect.
        for (const QString& line : keys) TypeKeys(form.get(), line);
        QVERIFY(inspected);
        QVERIFY(!state.LessonActive());
        QVERIFY(!state.ExamMode);
        QVERIFY(state.ExamTypedMarkup.empty());
        QCOMPARE(form->Results().FileName(), QString());
    }

  private:
    Catalogue catalogue;
    std::unique_ptr<QtCuePlayer> cues;
    // Declared last and so destroyed first, ahead of the player and the catalogue it was built on.
    std::unique_ptr<TForm1> form;
};

std::unique_ptr<QObject> MakeExamAppTest() { return std::make_unique<ExamAppTest>(); }

#include "exam_app_test.moc"
