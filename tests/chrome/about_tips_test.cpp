#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <vector>

#include "fonts.h"
#include "game_window.h"
#include "settings.h"
#include "tfacercahttp.h"
#include "tfconsejos.h"
#include "url_recorder.h"

namespace {

// Keeps the cues in the order played, so a test can count them after each step and check their
// kind.
class RecordingCues : public CuePlayer {
  public:
    void PlayCue(Cue cue) override { played.push_back(cue); }
    std::vector<Cue> played;
};

// A clock with no timer behind it: running changes only when someone calls Start() or Stop() or
// sets it directly.
class FakeClock : public LessonClock {
  public:
    void Start() override { running = true; }
    void Stop() override { running = false; }
    bool IsRunning() const override { return running; }
    bool running = false;
};

// A day in milliseconds, 86,400,000, which fits an int; with this interval the steps come from the
// test's own calls.
constexpr int kNever = 24 * 3600 * 1000;

QString Home() { return QString::fromUtf8(HomePageAddress); }

// The first pixel past the widget, one more than QRect::right() would give.
int RightEdge(const QWidget* w) { return w->x() + w->width(); }

QTextEdit* Memo(QWidget& window, const char* name) {
    return window.findChild<QTextEdit*>(QLatin1String(name));
}

}  // namespace

class AboutTipsTest : public QObject {
    Q_OBJECT

  private slots:
    // The tests measure text, so the fonts have to be in place before a window is built.
    void initTestCase() { InstallDesignFonts(); }

    void aboutTypesTheAddressWithOneClickPerLetterThenOpensIt();
    void aboutWaitsForItsAnimationBeforeClosingAndReplaysItNextTime();

    void tipsMemosShowTheirWholeText();
    void tipsSectionsAndItems();
    void tipsScrollOnlyUpAndDown();
};

// An address of N letters takes N + 1 steps: N that add a letter and play a cue, then a silent one
// that opens the browser and ends the animation.
void AboutTipsTest::aboutTypesTheAddressWithOneClickPerLetterThenOpensIt() {
    UrlRecorder browser;
    RecordingCues cues;
    TFAcercahttp about(cues);
    about.SetStepIntervals(kNever, kNever);
    about.show();
    QLabel* typed = about.Label2();
    QWidget* arrow = about.ImgFlecha();
    QVERIFY(about.Animating());
    QCOMPARE(typed->text(), QString());
    QCOMPARE(arrow->x(), typed->x());

    const QString home = Home();
    for (int letters = 1; letters <= home.size(); ++letters) {
        about.AnimationStep();
        QCOMPARE(typed->text(), home.left(letters));
        QCOMPARE(static_cast<int>(cues.played.size()), letters);
        // The label is resized to its text at each step, which is what lets the arrow follow its
        // right edge.
        QCOMPARE(typed->width(), QFontMetrics(typed->font()).horizontalAdvance(typed->text()));
        QCOMPARE(arrow->x(), RightEdge(typed));
    }
    // The whole address is on show, yet opening it takes one step more.
    QVERIFY(browser.opened.isEmpty());
    QVERIFY(about.Animating());

    about.AnimationStep();
    QVERIFY(!about.Animating());
    QCOMPARE(browser.opened, QStringList{home});
    QCOMPARE(static_cast<int>(cues.played.size()), home.size());
    for (Cue cue : cues.played) QCOMPARE(cue, Cue::Acierto);
    // At the end the arrow steps back to the middle of the last letter; the halving is in whole
    // pixels, so a width of 7 moves it back by 3.
    const int lastWidth = QFontMetrics(typed->font()).horizontalAdvance(home.back());
    QCOMPARE(arrow->x(), RightEdge(typed) - lastWidth / 2);

    about.AnimationStep();  // nothing more once it is over
    QCOMPARE(browser.opened.size(), 1);
}

void AboutTipsTest::aboutWaitsForItsAnimationBeforeClosingAndReplaysItNextTime() {
    UrlRecorder browser;
    RecordingCues cues;
    TFAcercahttp about(cues);
    about.SetStepIntervals(1, 1);
    FakeClock clock;
    clock.running = true;
    const QString home = Home();
    // The second round uses the same window, so the text has to start again from nothing.
    for (int opening = 1; opening <= 2; ++opening) {
        // The flags are checked after the window has closed, because a failed QVERIFY inside the
        // lambda would leave only the lambda.
        bool heldWhileOpen = false;
        bool stillOpenAfterClosing = false;
        // Queued before ShowGameWindow(), which does not return until the window closes; it runs
        // inside that call.
        QTimer::singleShot(0, &about, [&] {
            heldWhileOpen = !clock.running;
            // Both ways of closing are tried while letters are still being typed, and neither may
            // hide the window.
            QTest::keyClick(&about, Qt::Key_Escape);
            about.close();
            stillOpenAfterClosing = about.isVisible();
        });
        // Nothing in the test closes the window again, so it returns only once the window has
        // closed by itself after the animation.
        ShowGameWindow(about, clock);
        QVERIFY(heldWhileOpen);
        QVERIFY(stillOpenAfterClosing);
        QVERIFY(!about.isVisible());
        QVERIFY(clock.running);
        QCOMPARE(about.Label2()->text(), home);
        // Cues and opened addresses add up over the rounds: a 20-letter address would give 20
        // cues, then 40.
        QCOMPARE(static_cast<int>(cues.played.size()), opening * home.size());
        QCOMPARE(browser.opened.size(), opening);
    }
}

void AboutTipsTest::tipsMemosShowTheirWholeText() {
    TFConsejos tips;
    tips.show();
    for (const char* name : {"Memo3", "Memo1", "Memo2"}) {
        QTextEdit* memo = Memo(tips, name);
        QVERIFY2(memo, name);
        QVERIFY(memo->isReadOnly());
        // The laid-out text must fit inside its box both ways, or part of it would be hidden.
        QVERIFY2(memo->document()->size().height() <= memo->height(), name);
        QVERIFY2(memo->document()->size().width() <= memo->width(), name);
    }
}

void AboutTipsTest::tipsSectionsAndItems() {
    TFConsejos tips;
    QCOMPARE(Memo(tips, "Memo3")->toPlainText(),
             QStringLiteral("\nComo los problemas de salud frente al teclado pueden tener diversas "
                            "\ncausas, aquí tienes algunos consejos y observaciones sobre el tema "
                            "de \nposturas adecuadas que esperamos te sirvan de orientación."));

    const QStringList body = Memo(tips, "Memo1")->toPlainText().split(u'\n');
    QCOMPARE(body.first(),
             QStringLiteral("Los problemas de Visión tienen diversas causas entre ellas:"));
    qsizetype at = 0;
    for (const char* section : {"VISIÓN:", "CUELLO", "HOMBROS", "ESPALDA Y PIERNAS"}) {
        const qsizetype found = body.indexOf(QString::fromUtf8(section), at);
        QVERIFY2(found > at, section);
        // A section is a heading, a lead-in line, then items starting with an asterisk and a tab.
        // value() gives an empty string past the end.
        QVERIFY2(!body.value(found + 1).startsWith(u'*'), "a lead-in follows the heading");
        QVERIFY2(body.value(found + 2).startsWith(QStringLiteral("*\t")), section);
        at = found;
    }

    const QStringList hand = Memo(tips, "Memo2")->toPlainText().split(u'\n');
    QCOMPARE(hand.value(0), QStringLiteral("LA MANO"));
    QCOMPARE(hand.value(1),
             QStringLiteral("Como la gran mayoría de los trabajos que se hacen en el "
                            "computador involucran el uso del ratón y el teclado, "
                            "es en "));
    // The lines are separate strings, so ^ matches at the start of each and the result is the
    // number of items.
    QCOMPARE(hand.filter(QRegularExpression(QStringLiteral("^\\*\\t"))).size(), 3);
}

void AboutTipsTest::tipsScrollOnlyUpAndDown() {
    TFConsejos tips;
    tips.show();
    QScrollArea* box = tips.ScrollBox();
    QCOMPARE(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // With the horizontal bar switched off, anything wider than the viewport could not be reached.
    QVERIFY(box->widget()->width() <= box->viewport()->width());
    QScrollBar* bar = box->verticalScrollBar();
    QVERIFY(bar->hasTracking());
    // The scroll range depends on the layout, which is why the window is shown before this.
    bar->setValue(bar->maximum());
    const QTextEdit* lastMemo = Memo(tips, "Memo2");
    // The end of the last text comes into view at the bottom of the page.
    const QPoint bottom = lastMemo->mapTo(box->viewport(), QPoint(0, lastMemo->height()));
    QVERIFY(bottom.y() <= box->viewport()->height());
}

QTEST_MAIN(AboutTipsTest)
#include "about_tips_test.moc"
