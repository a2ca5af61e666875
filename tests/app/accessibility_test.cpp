/*
 * Checks what a screen reader learns from the areas the program paints itself. Each test builds
 * its own form on a small catalogue, types keys or presses a link, and reads names through Qt's
 * accessibility interfaces. Qt's hooks are plain function pointers that cannot capture a test
 * object, so they report through two variables at file level, heard and painted_interfaces_asked.
 * cleanup() undoes the hooks that outlive a test. The test without a screen reader has to stay
 * first, as later ones create the interfaces whose absence it checks.
 */
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <QAccessible>
#include <QTest>
#include <memory>

#include "bottom_strip.h"
#include "cue_player.h"
#include "explanation_panel.h"
#include "key_typing.h"
#include "results_panel.h"
#include "small_catalogue.h"
#include "tfmanos.h"
#include "tform1.h"
#include "tfteclado.h"
#include "typing_area.h"
#include "url_recorder.h"

namespace {

// What the platform records when a screen reader registers on the accessibility bus.
void SetScreenReaderListening(bool listening) {
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(listening);
}

void Type(TForm1& form, const QString& text) { TypeKeys(&form, text); }

QString ItemName(QWidget* widget, int item) {
    QAccessibleInterface* area = QAccessible::queryAccessibleInterface(widget);
    // A missing area or child gives a marker text, so the comparison fails with a readable message
    // instead of a crash on a null pointer.
    if (!area || !area->child(item)) return QStringLiteral("<no interface>");
    return area->child(item)->text(QAccessible::Name);
}

// What a screen reader would be told.
struct HeardEvent {
    QAccessible::Event type;
    QString name;
};
// Points at the running test's list while it listens and is null otherwise, which makes Listen
// drop the event.
std::vector<HeardEvent>* heard = nullptr;

void Listen(QAccessibleEvent* event) {
    if (!heard) return;
    QAccessibleInterface* target = event->accessibleInterface();
    // The name is copied at once, since the target may be renamed before the test looks at it.
    heard->push_back({event->type(), target ? target->text(QAccessible::Name) : QString()});
}

int painted_interfaces_asked = 0;
// Returning null makes Qt go on to its other factories, so counting does not change which
// interface is built. Qt asks the factory installed last first, so this one sees a request before
// those installed earlier.
QAccessibleInterface* CountPaintedAreas(const QString&, QObject* object) {
    if (qobject_cast<TypingArea*>(object) || qobject_cast<ResultsPanel*>(object) ||
        qobject_cast<ExplanationPanel*>(object) || qobject_cast<TFTeclado*>(object) ||
        qobject_cast<TfManos*>(object))
        ++painted_interfaces_asked;
    return nullptr;
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

  private:
    // The form keeps to cues_ by reference. It lives in a local of the test, so it is gone before
    // cleanup() resets the player.
    std::unique_ptr<TForm1> NewForm() {
        auto form = std::make_unique<TForm1>(catalogue_, *cues_);
        form->show();
        return form;
    }

    Catalogue catalogue_ = SmallCatalogue();
    std::unique_ptr<QtCuePlayer> cues_;
    std::vector<HeardEvent> events_;

  private slots:
    void init() {
        cues_ = std::make_unique<QtCuePlayer>();
        cues_->SetSoundOn(false);
        events_.clear();
    }
    // The update handler is removed before heard is cleared, and the listening state is switched
    // off so that the next test starts without a screen reader.
    void cleanup() {
        SetScreenReaderListening(false);
        QAccessible::installUpdateHandler(nullptr);
        heard = nullptr;
        cues_.reset();
    }

    // First, while no interface of the painted areas exists anywhere.
    void withoutAScreenReaderTheKeyPathBuildsNoInterface() {
        SetScreenReaderListening(false);
        auto form = NewForm();
        // Installed after the form is shown, so that only requests made while typing are counted.
        QAccessible::installFactory(CountPaintedAreas);
        painted_interfaces_asked = 0;
        Type(*form, QStringLiteral("p0 xl1"));
        QAccessible::removeFactory(CountPaintedAreas);
        QCOMPARE(painted_interfaces_asked, 0);
        // The "x" typed in place of "l" gives one error. This shows that the keys reached the
        // lesson; without it, a count of zero would prove nothing.
        QCOMPARE(form->Engine().State().NErrores, 1);
    }

    void aWrongKeyNamesTheErrorLineAndTellsTheScreenReader() {
        auto form = NewForm();
        SetScreenReaderListening(true);
        heard = &events_;
        QAccessible::installUpdateHandler(Listen);
        // "p" is right and "x" comes where "0" is due, which is the pair of keys the error text
        // names.
        Type(*form, QStringLiteral("px"));
        const QString error = QStringLiteral("Error: Ha pulsado \"x\" Pulse \"0\"");
        QCOMPARE(ItemName(&form->Area(), TypingArea::kErrorItem), error);
        QCOMPARE(ItemName(&form->Area(), TypingArea::kLineItem), QStringLiteral("p0 l1"));
        // Typing may raise other events as well, so the list is searched for the one name change
        // wanted.
        const bool told = std::any_of(events_.begin(), events_.end(), [&](const HeardEvent& e) {
            return e.type == QAccessible::NameChanged && e.name == error;
        });
        QVERIFY(told);
    }

    void theResultsPanelChildrenCarryTheFiguresShown() {
        auto form = NewForm();
        SetScreenReaderListening(true);
        Type(*form, QStringLiteral("p0x"));
        // The tick is made by hand, so the figures are refreshed without waiting for real time to
        // pass.
        form->Engine().ClockTick();
        const Figures& shown = form->Results().Shown();
        // The position in this list is the child's index in the panel, so the order matters.
        const QStringList expected = {
            QStringLiteral("Lección 1"),         QString::fromLatin1(shown.ppm),
            QString::fromLatin1(shown.tiempo),   QString::fromLatin1(shown.errores),
            QString::fromLatin1(shown.aciertos), QString::fromLatin1(shown.nota),
            QString::fromLatin1(shown.linea)};
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(ItemName(&form->Results(), i), expected[i]);
        // "x" typed where the space is due is one error. The loop compares the panel with its own
        // figures; this line ties one of them to the typing.
        QVERIFY(ItemName(&form->Results(), 3).contains(QLatin1Char('1')));
    }

    void theBottomLinksArePressableLinks_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("opened");
        QTest::newRow("e-mail") << 1 << QStringLiteral("mailto:contacto@tecleon.example.org");
        QTest::newRow("home page") << 2 << QStringLiteral("https://tecleon.example.org/");
    }
    void theBottomLinksArePressableLinks() {
        QFETCH(int, item);
        QFETCH(QString, opened);
        auto form = NewForm();
        // Has to exist before the press, so that the address lands in its list instead of opening.
        UrlRecorder browser;
        auto* strip = form->findChild<BottomStrip*>();
        QAccessibleInterface* link = QAccessible::queryAccessibleInterface(strip)->child(item);
        QCOMPARE(link->role(), QAccessible::Link);
        QAccessibleActionInterface* actions = link->actionInterface();
        QVERIFY(actions);
        // Press is the one action a link offers, and the last check expects a single address from
        // a single press.
        QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(browser.opened, QStringList{opened});
    }

    void theGuideWindowsNameTheNextKeyAndFinger() {
        auto form = NewForm();
        SetScreenReaderListening(true);
        // After "p0 " the line "p0 l1" continues with "l", and both windows must announce that
        // same key and finger.
        Type(*form, QStringLiteral("p0 "));
        const QString next = QStringLiteral("Siguiente: L, anular derecho");
        QCOMPARE(ItemName(&form->Keyboard(), 0), next);
        QCOMPARE(ItemName(&form->Hands(), 0), next);
    }
};

std::unique_ptr<QObject> MakeAccessibilityTest() { return std::make_unique<AccessibilityTest>(); }

#include "accessibility_test.moc"
