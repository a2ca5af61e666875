/*
 * Feeds made-up Qt key events to KeyInput and checks the Windows-1252 characters that come out,
 * alone and then through the typing engine. A dead key gives nothing at first; the next key
 * decides whether the two become one letter, the bare accent, or a character that carries the
 * accent. The first tests use Typed, which writes each result as text to compare. The later ones
 * pass each TypedKey to an engine with a hand-set clock, to show that a dead key and its letter
 * count as one character in times, errors and exams.
 */
#include "key_input.h"

#include <QKeyEvent>
#include <QTest>

#include "catalogue.h"
#include "cp1252.h"
#include "engine_fakes.h"
#include "shipped_layouts.h"

namespace {

// Built at the first call and kept to the end of the program, so the layouts can be handed out by
// reference.
const ShippedLayouts& Layouts() {
    static const ShippedLayouts layouts;
    return layouts;
}

struct Stroke {
    int key;
    QString text;
};

// Sends a press and a release for each stroke and joins what both give, so a key that answers on
// release shows up too. One KeyInput serves the whole list, since a waiting accent has to last
// from one stroke to the next.
std::string Typed(const std::vector<Stroke>& strokes,
                  const KeyboardLayout& layout = Layouts().Spain()) {
    KeyInput input(layout);
    std::string typed;
    for (const Stroke& s : strokes) {
        // No modifier is ever set: a capital is told by the text of the event, as in the "E" of a
        // row below.
        QKeyEvent press(QEvent::KeyPress, s.key, Qt::NoModifier, s.text);
        // A key carrying a dead key's accent shows as "accent+key".
        auto add = [&](const TypedKey& k) {
            if (k.deadAccent) typed += std::string(1, static_cast<char>(k.deadAccent)) + "+";
            // A character without a Windows-1252 code is shown as its UTF-8 text in angle
            // brackets, to keep it apart from single-byte codes.
            typed += k.IsForeign() ? std::string("<") + k.foreign + ">"
                                   : std::string(1, static_cast<char>(k.code));
        };
        for (const TypedKey& k : input.Press(press)) add(k);
        QKeyEvent release(QEvent::KeyRelease, s.key, Qt::NoModifier, s.text);
        for (const TypedKey& k : input.Release(release)) add(k);
    }
    return typed;
}

const Stroke kAcute{Qt::Key_Dead_Acute, {}};
const Stroke kGrave{Qt::Key_Dead_Grave, {}};
const Stroke kCircumflex{Qt::Key_Dead_Circumflex, {}};
const Stroke kDiaeresis{Qt::Key_Dead_Diaeresis, {}};
// Qt's codes for the letter keys are those of the capitals, so 'a' gives the key code of A with
// the text "a".
Stroke Letter(char c) { return {QChar(c).toUpper().unicode(), QString(QChar(c))}; }
const Stroke kSpace{Qt::Key_Space, QStringLiteral(" ")};

}  // namespace

// QFETCH needs the type known to Qt's meta-type system, and the macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(std::vector<Stroke>)

class KeyInputTest : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test runs the slot of the same name without "_data" once for each row added here. The
    // expected bytes are Windows-1252, except inside angle brackets.
    void DeadKeysComposeAsOnASpanishWindowsKeyboard_data() {
        QTest::addColumn<std::vector<Stroke>>("strokes");
        QTest::addColumn<QByteArray>("typed");
        QTest::newRow("acute + a is one á")
            << std::vector<Stroke>{kAcute, Letter('a')} << QByteArray("\xE1");
        QTest::newRow("acute + E")
            << std::vector<Stroke>{kAcute, {Qt::Key_E, QStringLiteral("E")}} << QByteArray("\xC9");
        // No letter joins t and the accent, so one character comes out, t, with the accent
        // attached to it: not two characters.
        QTest::newRow("acute + t: the t carries the accent")
            << std::vector<Stroke>{kAcute, Letter('t')} << QByteArray("\xB4+t");
        QTest::newRow("tilde + a letter without a code")
            << std::vector<Stroke>{{Qt::Key_Dead_Tilde, {}},
                                   {Qt::Key_L, QString::fromUtf8("\xC5\x82")}}
            << QByteArray("~+<\xC5\x82>");
        QTest::newRow("acute + space is the accent")
            << std::vector<Stroke>{kAcute, kSpace} << QByteArray("\xB4");
        QTest::newRow("grave + e")
            << std::vector<Stroke>{kGrave, Letter('e')} << QByteArray("\xE8");
        QTest::newRow("circumflex + space")
            << std::vector<Stroke>{kCircumflex, kSpace} << QByteArray("^");
        QTest::newRow("diaeresis + u")
            << std::vector<Stroke>{kDiaeresis, Letter('u')} << QByteArray("\xFC");
        // The second accent pushes out the first as a character, then waits itself and joins the
        // o: \xB4, then \xF3.
        QTest::newRow("two accents")
            << std::vector<Stroke>{kAcute, kAcute, Letter('o')} << QByteArray("\xB4\xF3");
        // Shift has no text and must not use up the accent, or no accented capital could be typed.
        QTest::newRow("shift alone waits")
            << std::vector<Stroke>{kAcute, {Qt::Key_Shift, {}}, {Qt::Key_A, QStringLiteral("A")}}
            << QByteArray("\xC1");
        QTest::newRow("tab on release, after a waiting accent")
            << std::vector<Stroke>{kAcute, {Qt::Key_Tab, QStringLiteral("\t")}}
            << QByteArray("\xB4+\t");
        QTest::newRow("enter and backspace")
            << std::vector<Stroke>{{Qt::Key_Return, QStringLiteral("\r")},
                                   {Qt::Key_Backspace, QStringLiteral("\b")}}
            << QByteArray("\r\b");
        // The event does carry text, \x7f, so ignoring keys with empty text is not enough here.
        QTest::newRow("delete types nothing")
            << std::vector<Stroke>{{Qt::Key_Delete, QStringLiteral("\x7f")}, Letter('a')}
            << QByteArray("a");
        QTest::newRow("no Windows-1252 code")
            << std::vector<Stroke>{{Qt::Key_L, QString::fromUtf8("\xC5\x82")}}
            << QByteArray("<\xC5\x82>");
        // The euro sign lies beyond the first 256 Unicode characters, yet has the code 0x80, so
        // the choice cannot be made on the size of the Unicode number.
        QTest::newRow("euro sign has a code")
            << std::vector<Stroke>{{Qt::Key_E, QString::fromUtf8("\xE2\x82\xAC")}}
            << QByteArray("\x80");
    }
    void DeadKeysComposeAsOnASpanishWindowsKeyboard() {
        QFETCH(std::vector<Stroke>, strokes);
        QFETCH(QByteArray, typed);
        QCOMPARE(QByteArray::fromStdString(Typed(strokes)), typed);
    }

    // The events a keyboard of the layout sends for each character of the course, as the
    // layout says to type it, give back that character.
    void EveryCourseCharacterIsTypedOnBothLayouts() {
        const Catalogue catalogue;
        std::string texts;
        for (int pack = 0; pack < kPackCount; ++pack)
            for (const std::string& body : catalogue.Pack(pack).PackBodies) texts += body;
        for (int exam = 1; exam <= kExamCount; ++exam) texts += catalogue.Exam(exam);
        for (const KeyboardLayout* layout : {&Layouts().Spain(), &Layouts().LatinAmerica()}) {
            // Collects the characters that fail, so that one run names them all for a layout;
            // those already in it are not tried again.
            QByteArray wrong;
            for (const char c : texts) {
                // Accented letters lie above 127 and would be negative as a signed char.
                const auto ch = static_cast<unsigned char>(c);
                if (ch == '\r' || ch == '\n' || wrong.contains(c)) continue;
                std::vector<Stroke> strokes;
                for (const KeyStroke& stroke : layout->StrokesForChar(ch)) {
                    const KeySymbol& symbol = layout->SymbolAt(stroke.key, stroke.level);
                    // Qt keeps its dead keys in the same order as X11, whose dead grave is 0xFE50.
                    // The acute, 0xFE51, is one further and lands on Key_Dead_Acute.
                    if (symbol.IsDead())
                        strokes.push_back(
                            {Qt::Key_Dead_Grave + int(symbol.deadKeysym - 0xFE50), {}});
                    else
                        strokes.push_back({Qt::Key_A, QString::fromUcs4(&symbol.character, 1)});
                }
                // Exactly one byte is accepted: a letter that only carries its accent comes out
                // longer and counts as wrong.
                if (Typed(strokes, *layout) != std::string(1, c)) wrong += c;
            }
            QVERIFY2(wrong.isEmpty(), qPrintable(QString::fromStdString(layout->Name()) + ": " +
                                                 cp1252::ToQString(wrong.toStdString())));
        }
    }

    void TheDeadKeysOfTheLatinAmericanKeyboardCompose() {
        const KeyboardLayout& latam = Layouts().LatinAmerica();
        QCOMPARE(QByteArray::fromStdString(Typed({kAcute, Letter('e')}, latam)), QByteArray("\xE9"));
        QCOMPARE(QByteArray::fromStdString(Typed({kDiaeresis, Letter('u')}, latam)),
                 QByteArray("\xFC"));
        // ÿ is the last code of Windows-1252, 0xFF.
        QCOMPARE(QByteArray::fromStdString(Typed({kDiaeresis, Letter('y')}, latam)),
                 QByteArray("\xFF"));
        QCOMPARE(QByteArray::fromStdString(Typed({{Qt::Key_Dead_Cedilla, {}}, Letter('c')}, latam)),
                 QByteArray("\xE7"));
    }

    // "té", "tú" and "ó" typed through real key events, each press after a known time on the
    // lesson clock: the dead key is not a key of its own for the figures.
    void ADeadKeyAndItsLetterAreOneCharacterForSpeedAndErrors() {
        // The same short text goes into each pack. The exams are only there to complete the
        // catalogue.
        std::array<CoursePack, kPackCount> packs;
        for (CoursePack& pack : packs)
            pack.PackBodies[0] = "t\xE9t\xFA\xF3.";  // the full stop keeps the lesson open
        const Catalogue catalogue(packs, {"a", "b", "c"});
        EngineFixture f(catalogue);
        f.engine.LoadBuiltInLesson(0);
        KeyInput input(Layouts().Spain());
        // Moves the clock on before the event, so afterMs is the time since the previous press,
        // dead keys included. Only presses are sent.
        auto press = [&](const Stroke& s, int afterMs) {
            f.clock.ms += afterMs;
            QKeyEvent event(QEvent::KeyPress, s.key, Qt::NoModifier, s.text);
            for (const TypedKey& k : input.Press(event)) f.engine.FormKeyPress(k);
        };
        press(Letter('t'), 0);
        press(kAcute, 300);
        press(Letter('e'), 200);  // é, 500 ms after the t
        press(Letter('t'), 250);
        press(kAcute, 300);
        press(Letter('x'), 150);  // ´x where ú is due: one error, 450 ms after the t
        QCOMPARE(QByteArray::fromStdString(f.view.error),
                 QByteArray("Error: Ha pulsado \"\xB4x\" Pulse \"\xFA\""));
        press(kAcute, 200);
        press(Letter('u'), 100);  // ú at last
        press(kAcute, 400);
        // The accent comes 400 + 100 = 500 ms after the ú and is judged as a character of its own,
        // since a space releases it.
        press(kSpace, 100);  // the accent alone where ó is due: one error
        press(kAcute, 300);
        press(Letter('o'), 100);

        // The figures of a KeyTally are hits, misses, milliseconds and timed keys. é took 300 +
        // 200 = 500 ms from the t, and the dead key in between left no time of its own.
        const KeyStats& keys = f.engine.LessonKeys();
        QCOMPARE(keys.Of(0xE9), (KeyTally{1, 0, 500, 1}));
        // 450 ms up to the wrong ´x, then 200 + 100 = 300 up to the right ú. A miss is timed as
        // well, hence 2 timed keys.
        QCOMPARE(keys.Of(0xFA), (KeyTally{1, 1, 450 + 300, 2}));
        // 500 ms to the bare accent and 300 + 100 = 400 to the ó.
        QCOMPARE(keys.Of(0xF3), (KeyTally{1, 1, 500 + 400, 2}));
        // Both tries at ú count for the pair t, ú, because a wrong key does not move the lesson
        // on: 450 + 300 = 750.
        QCOMPARE(keys.Pairs().at(KeyStats::PairKey('t', 0xFA)), (KeyTally{1, 1, 750, 2}));
        QCOMPARE(f.engine.State().NErrores, 2);
        // t, é, t, ú and ó; the full stop is never typed.
        QCOMPARE(f.engine.State().NAciertos, 5);
    }

    // In an exam a wrong key moves on: the dead key must not use up the next character too.
    void InAnExamADeadKeyBeforeAWrongLetterIsOneWrongKey() {
        std::array<CoursePack, kPackCount> packs;
        // Four characters, é, l, ´ and s. The five strokes answer them only if the wrong ´w uses
        // up the é and nothing more.
        const Catalogue catalogue(packs, {"\xE9l\xB4s", "b", "c"});
        EngineFixture f(catalogue);
        f.engine.StartExam(1);
        KeyInput input(Layouts().Spain());
        for (const Stroke& s : {kAcute, Letter('w'), Letter('l'), kAcute, Letter('s')}) {
            QKeyEvent event(QEvent::KeyPress, s.key, Qt::NoModifier, s.text);
            for (const TypedKey& k : input.Press(event)) f.engine.FormKeyPress(k);
        }
        // The text's own "´" is typed by the dead key; the s after it answers the s.
        QCOMPARE(f.host.examResults.size(), 1u);
        // Red covers the single wrong answer, accent and w together, and the l after it is right
        // again.
        QCOMPARE(QByteArray::fromStdString(f.host.examResults[0].typedMarkup),
                 QByteArray("<C:red>\xB4w<C:lime>l\xB4s</>"));
        QVERIFY(f.host.examResults[0].errores.starts_with("N\xBA de errores: 1 ("));
    }

    void TabRepeatsAreNotJudged() {
        KeyInput input(Layouts().Spain());
        // The last argument marks the event as an automatic repeat, which a held key sends as
        // further releases; each would otherwise count as a Tab.
        QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"),
                         true);
        QVERIFY(input.Release(repeat).empty());
        // Shift and Tab arrive as Backtab with no text, and still have to give one character on
        // release.
        QKeyEvent backtab(QEvent::KeyRelease, Qt::Key_Backtab, Qt::ShiftModifier, QString());
        QCOMPARE(input.Release(backtab).size(), 1u);
    }
};

QTEST_MAIN(KeyInputTest)

#include "key_input_test.moc"
