/*
 * Checks the guide keyboard and the guide hands by the pixels they paint and by their marks,
 * places and events. Guides builds both windows with a main window that records keys and with two
 * callbacks, which the tests steer through its colours and next fields. A test hands a
 * Windows-1252 character to HighlightKey or ShowFingers, drives the blink by calling Timer1Timer
 * and compares the colours of a fresh grab. The repaint tests set the backing store, as partial
 * repaints left it, against a whole repaint or a plain QPainter drawing. They first stretch the
 * blink timer to an hour, so that no blink changes the picture between a step and its check.
 */
#include <QApplication>
#include <QBackingStore>
#include <QEnterEvent>
#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "cp1252.h"
#include "guide_layout.h"
#include "hand_cursor.h"
#include "keyboard_painter.h"
#include "shipped_layouts.h"
#include "label_texts.h"
#include "numlock.h"
#include "painted_image.h"
#include "tfmanos.h"
#include "tfteclado.h"

using Keys = std::vector<Key>;
using Marks = std::vector<std::pair<Marker, QString>>;
// Lets the two types be columns of test tables. They are declared through aliases because the
// comma inside the pair would split the macro's argument in two.
Q_DECLARE_METATYPE(Keys)
Q_DECLARE_METATYPE(Marks)

namespace {

// Stands for the main window: records every key event it is given.
class RecordingMain : public QWidget {
  public:
    QStringList log;

  protected:
    // The base class is not called, so the event stays accepted and goes no further than this log.
    void keyPressEvent(QKeyEvent* e) override { Record(QStringLiteral("press"), e); }
    void keyReleaseEvent(QKeyEvent* e) override { Record(QStringLiteral("release"), e); }

  private:
    void Record(const QString& what, QKeyEvent* e) {
        // The key is written in hexadecimal: pressing A with the text "a" gives "press 41 a".
        log << QStringLiteral("%1 %2 %3").arg(what).arg(e->key(), 0, 16).arg(e->text());
    }
};

// The member order matters: layouts, main, colours and next come before the two windows that refer
// to them, so they are built earlier and destroyed later.
struct Guides {
    Guides() {
        // Each window knows the other, which the placing side by side relies on. The link must be
        // set before either is shown.
        keyboard.SetPartner(&hands);
        hands.SetPartner(&keyboard);
    }
    ShippedLayouts layouts;
    RecordingMain main;
    // The windows read this and next through their callbacks, so a test can change them at any
    // time; the change counts when a window next asks.
    bool colours = true;
    unsigned char next = 0;
    TFTeclado keyboard{&main, layouts.Spain(), [this] { return colours; }, [this] { return next; }};
    TfManos hands{&main, layouts.Spain(), [this] { return colours; }, [this] { return next; }};
};

QColor Qc(Rgb rgb) { return QColor(rgb.r, rgb.g, rgb.b); }

QString Name(const QColor& c) {
    return QStringLiteral("(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

// The colour of a key that is not lit: that of its finger, or one neutral colour for all when
// finger colours are off.
QColor BaseColour(Key key, bool colours) {
    return Qc(colours ? FingerColour(KeyFinger(key)) : kNeutralColour);
}

// Every key of the shown block: lit keys aqua, the others in their base colour.
void CheckKeys(TFTeclado& keyboard, const Keys& lit, bool colours, const char* when) {
    // grab() paints the window afresh into a pixmap. It shows what the window's state asks for,
    // not what earlier repaints left on the screen.
    const QImage image = keyboard.grab().toImage();
    for (int i = 0; i < kKeyCount; ++i) {
        const Key key = static_cast<Key>(i);
        // The main block and the keypad are never shown together, and keys of the hidden one have
        // nothing to check.
        if (IsKeypadKey(key) != keyboard.KeypadShown()) continue;
        const bool isLit = std::find(lit.begin(), lit.end(), key) != lit.end();
        const QColor expected = isLit ? Qc(kHighlightColour) : BaseColour(key, colours);
        // The inset of 3 pixels keeps the outline and the round corners out; the most frequent
        // colour then is the key's own, as the legend covers less of it.
        const QColor seen = DominantColour(image, keyboard.KeyRect(key).adjusted(3, 3, -3, -3));
        QVERIFY2(seen == expected,
                 qPrintable(QStringLiteral("%1 %2: %3, expected %4")
                                .arg(when, KeyName(key), Name(seen), Name(expected))));
    }
    // Enter is made of two parts joined at a seam, which must take their colour too. The seam is
    // given relative to the keyboard panel and is moved into window coordinates.
    if (!keyboard.KeypadShown()) {
        const QRect seam = QRect(kEnterSeam.x, kEnterSeam.y, kEnterSeam.width, kEnterSeam.height)
                               .translated(kKeyboardPanel.x, kKeyboardPanel.y);
        const QColor enter =
            DominantColour(image, KeyboardPainter::EnterLowerRect().adjusted(3, 3, -3, -3));
        // Compares the colours by name so that a failure prints their red, green and blue.
        QCOMPARE(Name(DominantColour(image, seam)), Name(enter));
    }
}

// For the state before any text, when lit and unlit keys do not exist yet and the whole block has
// one colour.
void CheckAllKeys(TFTeclado& keyboard, const QColor& expected) {
    const QImage image = keyboard.grab().toImage();
    for (int i = 0; i < kKeyCount; ++i) {
        const Key key = static_cast<Key>(i);
        if (IsKeypadKey(key) != keyboard.KeypadShown()) continue;
        const QColor seen = DominantColour(image, keyboard.KeyRect(key).adjusted(3, 3, -3, -3));
        QVERIFY2(seen == expected,
                 qPrintable(QStringLiteral("%1: %2").arg(KeyName(key), Name(seen))));
    }
}

bool Blinking(TFTeclado& keyboard) {
    return keyboard.findChild<QTimer*>(QStringLiteral("Timer1"))->isActive();
}

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// What the window's backing store holds once the pending repaints are done.
QImage OnScreen(QWidget& window) {
    // Delivers the repaints that are waiting, so that the backing store is up to date before it is
    // read.
    QApplication::processEvents();
    const QPaintDevice* device = window.backingStore()->paintDevice();
    // Only a backing store that is an image can be read this way; otherwise the result is a null
    // image, and callers therefore check for the offscreen platform first.
    if (device->devType() != QInternal::Image) return QImage();
    const QImage& image = *static_cast<const QImage*>(device);
    // Crops to the window's size in device pixels, since the store may be larger. The result is a
    // copy, so later repaints do not change it.
    return image.convertToFormat(QImage::Format_RGB32)
        .copy(QRect(QPoint(0, 0), window.size() * window.devicePixelRatioF()));
}

// Brings the fresh painting into the same pixel format as OnScreen, so the two can be compared
// directly.
QImage Repainted(QWidget& window) {
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The keyboard as QPainter draws it with no shortcut: every key of the block a rounded
// rectangle with its legend laid out by drawText, the Enter key last with its seam.
QImage KeyboardDrawnPlainly(const TFTeclado& keyboard, const KeyboardLayout& layout,
                            const std::function<QColor(Key)>& colourOf) {
    // The image has the size in device pixels but carries the ratio, so the painting below works
    // in the window's own coordinates on any screen.
    const qreal ratio = keyboard.devicePixelRatioF();
    QImage image(keyboard.size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    painter.fillRect(keyboard.rect(), QColor(239, 235, 222));
    painter.setRenderHint(QPainter::Antialiasing);
    // The body alone, for the lower part of Enter, which bears no legend.
    const auto paintBody = [&](Key key, const QRect& box) {
        painter.setPen(QColor(64, 64, 64));
        painter.setBrush(colourOf(key));
        painter.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    };
    const auto paintKey = [&](Key key) {
        const QRect box = keyboard.KeyRect(key);
        painter.setPen(QColor(64, 64, 64));
        painter.setBrush(colourOf(key));
        // The half pixel puts the one pixel pen on pixel centres. A box from x 10, 30 wide, gets
        // its outline from 10.5 to 39.5, which fills columns 10 and 39 and stays inside the box.
        painter.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
        // Legends separate their lines with a carriage return, while drawText breaks lines at a
        // line feed.
        const QString legend =
            cp1252::ToQString(layout.Legend(key)).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(layout.LegendPx(key));
        font.setBold(PhysicalKeyOf(key).legendBold);
        painter.setFont(font);
        painter.setPen(Qt::black);
        // A legend of several lines starts at the top left of the key; a single one is centred and
        // may wrap.
        if (legend.contains(QLatin1Char('\n')))
            painter.drawText(box.adjusted(4, 1, -2, -1), Qt::AlignLeft | Qt::AlignTop, legend);
        else
            painter.drawText(box.adjusted(1, 1, -1, -1), Qt::AlignCenter | Qt::TextWordWrap,
                             legend);
    };
    for (int i = 0; i < kKeyCount; ++i) {
        const Key key = static_cast<Key>(i);
        if (IsKeypadKey(key) != keyboard.KeypadShown()) continue;
        if (key != Key::RTRN) paintKey(key);
    }
    if (!keyboard.KeypadShown()) {
        // The order decides the picture: lower part, then upper part with the legend, then the
        // seam, which covers the outlines where the two meet.
        paintBody(Key::RTRN, KeyboardPainter::EnterLowerRect());
        paintKey(Key::RTRN);
        painter.fillRect(QRect(kEnterSeam.x, kEnterSeam.y, kEnterSeam.width, kEnterSeam.height)
                             .translated(kKeyboardPanel.x, kKeyboardPanel.y),
                         colourOf(Key::RTRN));
    }
    // Painting must have ended before the image is handed out.
    painter.end();
    return image;
}

// Below the title strip, whose close box is a window of its own.
QImage Panel(const QImage& window, qreal ratio) {
    // Rounds up so that no row shared with the strip gets in: at a ratio of 1.5 the strip is 25.5
    // pixels high and the panel starts at row 26.
    const int top = static_cast<int>(std::ceil(17 * ratio));
    return window.convertToFormat(QImage::Format_RGB32)
        .copy(QRect(0, top, window.width(), window.height() - top));
}

}  // namespace

// The slots ending in _data fill the table for the test named before the suffix. Tests that need
// the windows build their own Guides, so they do not depend on the order they run in.
class GuideWindowsTest : public QObject {
    Q_OBJECT

  private slots:
    void keysBlinkForTheNextCharacter_data();
    void keysBlinkForTheNextCharacter();
    void turningFingerColoursOffShowsAtTheNextTick();
    void anotherLayoutRelightsAndRenamesAtOnce();
    void showingBeforeAnyTextLeavesKeysSilver();
    void showingDuringALessonLightsTheNextKey();
    void fingerMarks_data();
    void fingerMarks();
    void marksOfTheHiddenViewAppearWhenItIsShown();
    void showingHidesOldMarks();
    void windowsSitSideBySideUnderTheMainWindow_data();
    void windowsSitSideBySideUnderTheMainWindow();
    void keypadLayoutKeepsThePlace();
    void keysReachTheMainWindowOnce_data();
    void keysReachTheMainWindowOnce();
    void dragMovesTheWindowWithoutAWindowManager();
    void closeBoxClosesAndTellsTheMainWindow();
    void numLockDoesNothingWithoutX11();
    void repaintingOnlyWhatChangedLeavesNoStalePixels();
    void keysLookAsQPainterDrawsThem_data();
    void keysLookAsQPainterDrawsThem();
    void labelsLookAsDrawTextDrawsThem_data();
    void labelsLookAsDrawTextDrawsThem();
    void anotherLayoutRedrawsTheGuidesAtOnce();
};

// The characters are Windows-1252 codes, so 0xC9 is É and 0x80 the euro sign. An accented letter
// lights all its keys together, not one stroke after the other.
void GuideWindowsTest::keysBlinkForTheNextCharacter_data() {
    QTest::addColumn<int>("ch");
    QTest::addColumn<bool>("colours");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<Keys>("lit");
    QTest::newRow("a with finger colours") << int('a') << true << false << Keys{Key::AC01};
    // The E is on the left, so Shift is the right one. For ü it is the dead key on the right that
    // is shifted, and the left Shift lights up.
    QTest::newRow("capital E acute, colours off")
        << 0xC9 << false << false << Keys{Key::AD03, Key::RTSH, Key::AC11};
    QTest::newRow("Enter lights both parts and the seam")
        << 13 << true << false << Keys{Key::RTRN};
    QTest::newRow("7 on the keypad") << int('7') << true << true << Keys{Key::KP7};
    // AltGr is part of the same stroke, so it blinks together with E.
    QTest::newRow("euro: E and AltGr in one blink")
        << 0x80 << true << false << Keys{Key::AD03, Key::RALT};
    QTest::newRow("u diaeresis: shifted dead key and u in one blink")
        << 0xFC << true << false << Keys{Key::AD07, Key::AC11, Key::LFSH};
    QTest::newRow("y diaeresis blinks like any other character")
        << 0xFF << true << false << Keys{Key::AD06, Key::AC11, Key::LFSH};
    // Code 0 stands for no character: nothing is lit and no blink starts.
    QTest::newRow("no next character") << 0 << true << false << Keys{};
}

void GuideWindowsTest::keysBlinkForTheNextCharacter() {
    QFETCH(int, ch);
    QFETCH(bool, colours);
    QFETCH(bool, keypad);
    QFETCH(Keys, lit);
    Guides g;
    g.colours = colours;
    g.keyboard.SetKeypadLayout(keypad);
    g.keyboard.show();
    g.keyboard.HighlightKey(static_cast<unsigned char>(ch), colours);
    // The keys light up within HighlightKey, before any tick.
    CheckKeys(g.keyboard, lit, colours, "at once");
    QCOMPARE(Blinking(g.keyboard), ch != 0);
    if (ch == 0) return;
    // The first tick repaints the lit half again, the second turns it dark and the third lights it
    // again. A change to this count would shift every check of the blink here.
    g.keyboard.Timer1Timer();
    CheckKeys(g.keyboard, lit, colours, "lit half");
    g.keyboard.Timer1Timer();
    CheckKeys(g.keyboard, {}, colours, "dark half");
    g.keyboard.Timer1Timer();
    CheckKeys(g.keyboard, lit, colours, "lit again");
    QVERIFY(Blinking(g.keyboard));
}

void GuideWindowsTest::turningFingerColoursOffShowsAtTheNextTick() {
    Guides g;
    g.keyboard.show();
    g.keyboard.HighlightKey('a', true);
    // HighlightKey was told true, but the tick asks the callback again, so the unlit keys turn
    // neutral while A stays lit.
    g.colours = false;
    g.keyboard.Timer1Timer();
    CheckKeys(g.keyboard, {Key::AC01}, false, "lit half");
    g.keyboard.Timer1Timer();
    CheckKeys(g.keyboard, {}, false, "dark half");
}

void GuideWindowsTest::anotherLayoutRelightsAndRenamesAtOnce() {
    Guides g;
    g.keyboard.show();
    // The at sign is on the 2 key in Spain and on the Q key in Latin America, both with AltGr, so
    // the switch has to move a lit key.
    g.keyboard.HighlightKey('@', true);
    CheckKeys(g.keyboard, {Key::AE02, Key::RALT}, true, "Spain");
    QCOMPARE(g.keyboard.LayoutCaption(), QStringLiteral("Teclado: España"));
    // The strip with the layout's name, 17 pixels high, without the last 20 columns, where the
    // close box sits.
    const QRect strip(0, 0, g.keyboard.width() - 20, 17);
    // Grabbed before the switch, to compare with the strip painted after it.
    const QImage spainStrip = g.keyboard.grab(strip).toImage();

    // Mid-blink, without waiting for the next tick.
    g.keyboard.SetKeyboardLayout(g.layouts.LatinAmerica());
    CheckKeys(g.keyboard, {Key::AD01, Key::RALT}, true, "Latin America");
    QCOMPARE(g.keyboard.LayoutCaption(), QStringLiteral("Teclado: Latinoamérica"));
    QCOMPARE(g.keyboard.windowTitle(), g.keyboard.LayoutCaption());
    QVERIFY2(g.keyboard.grab(strip).toImage() != spainStrip, "the strip still names Spain");
    // The blink goes on as after HighlightKey: the next tick is a lit one, the one after it dark.
    g.keyboard.Timer1Timer();
    CheckKeys(g.keyboard, {Key::AD01, Key::RALT}, true, "lit half");
    g.keyboard.Timer1Timer();
    CheckKeys(g.keyboard, {}, true, "dark half");
}

void GuideWindowsTest::showingBeforeAnyTextLeavesKeysSilver() {
    Guides g;
    g.keyboard.show();
    // Before any text the keys have neither finger colours nor the neutral one but a third, idle
    // colour.
    CheckAllKeys(g.keyboard, Qc(kIdleColour));
    // The first tick finds nothing to blink: base colours, and the clock stops.
    g.keyboard.Timer1Timer();
    CheckKeys(g.keyboard, {}, true, "first tick");
    QVERIFY(!Blinking(g.keyboard));
}

void GuideWindowsTest::showingDuringALessonLightsTheNextKey() {
    Guides g;
    g.next = 'a';
    // Leaves the window with nothing to light, so the lit A below can only come from showing it,
    // when it asks the callback for the next character.
    g.keyboard.HighlightKey(0, true);
    g.keyboard.show();
    CheckKeys(g.keyboard, {Key::AC01}, true, "shown");
    QVERIFY(Blinking(g.keyboard));
}

// Each row lists the marks in the order of the markers, as VisibleMarks gives them. Markers whose
// name ends in N belong to the keypad view.
void GuideWindowsTest::fingerMarks_data() {
    QTest::addColumn<int>("ch");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<bool>("colours");
    QTest::addColumn<Marks>("marks");
    QTest::newRow("f: index only") << int('f') << false << true << Marks{{Marker::Shape4, "f"}};
    // The accent and the right Shift both fall to Shape9, which has room for one text: it shows
    // "My" for Shift and not the accent. For Ú, where the Shift is on the other hand, both appear.
    QTest::newRow("capital A acute")
        << 0xC1 << false << true << Marks{{Marker::Shape1, Text("Á")}, {Marker::Shape9, "My"}};
    QTest::newRow("capital A acute, colours off")
        << 0xC1 << false << false << Marks{{Marker::Shape1, Text("Á")}, {Marker::Shape9, "My"}};
    QTest::newRow("small u acute")
        << 0xFA << false << true << Marks{{Marker::Shape6, Text("ú")}, {Marker::Shape9, Text("´")}};
    QTest::newRow("capital U acute")
        << 0xDA << false << true
        << Marks{{Marker::Shape1, "My"}, {Marker::Shape6, Text("Ú")}, {Marker::Shape9, Text("´")}};
    // Here Shift belongs to the dead key and not to the letter, yet it is marked just the same,
    // while the u stays small.
    QTest::newRow("u diaeresis") << 0xFC << false << true
                                 << Marks{{Marker::Shape1, "My"},
                                          {Marker::Shape6, Text("ü")},
                                          {Marker::Shape9, Text("¨")}};
    QTest::newRow("at sign with AltGr")
        << int('@') << false << true << Marks{{Marker::Shape2, "@"}, {Marker::Shape9, "Gr"}};
    QTest::newRow("space") << int(' ') << false << true << Marks{{Marker::Shape5, "sp"}};
    QTest::newRow("asterisk in the two-hand view") << int('*') << false << true << Marks{};
    QTest::newRow("9 in the right-hand view")
        << int('9') << true << true << Marks{{Marker::Shape8N, "9"}};
    QTest::newRow("no next character") << 0 << false << true << Marks{};
}

void GuideWindowsTest::fingerMarks() {
    QFETCH(int, ch);
    QFETCH(bool, keypad);
    QFETCH(bool, colours);
    QFETCH(Marks, marks);
    Guides g;
    g.hands.SetKeypadLayout(keypad);
    g.hands.show();
    g.hands.ShowFingers(static_cast<unsigned char>(ch), colours);
    // Checks what the window says it shows; the loop below then checks that the pixels agree.
    QCOMPARE(g.hands.VisibleMarks(), marks);

    const QImage image = g.hands.grab().toImage();
    for (int i = 0; i < kMarkerCount; ++i) {
        const Marker marker = static_cast<Marker>(i);
        // Markers of the other view have no place in the present picture.
        if (IsKeypadMarker(marker) != keypad) continue;
        const bool shown = std::any_of(marks.begin(), marks.end(),
                                       [&](const auto& m) { return m.first == marker; });
        const QColor disc = Qc(colours ? FingerColour(MarkerFinger(marker)) : kNeutralColour);
        // The inset of 4 pixels stays clear of the marker's edge, so the most frequent colour is
        // that of the disc.
        const QColor seen =
            DominantColour(image, g.hands.MarkerRect(marker).adjusted(4, 4, -4, -4));
        if (shown) {
            QVERIFY2(seen == disc,
                     qPrintable(QStringLiteral("%1: %2").arg(MarkerName(marker), Name(seen))));
        } else {
            // A hidden marker must show neither its finger's colour nor the neutral one, or a disc
            // would have been left behind.
            QVERIFY2(seen != disc && seen != Qc(kNeutralColour),
                     qPrintable(QStringLiteral("%1 painted while hidden").arg(MarkerName(marker))));
        }
    }
}

void GuideWindowsTest::marksOfTheHiddenViewAppearWhenItIsShown() {
    Guides g;
    g.hands.show();
    g.hands.ShowFingers('7', true);
    QCOMPARE(g.hands.VisibleMarks(), (Marks{{Marker::Shape6, "7"}}));
    // No new ShowFingers follows: one call is enough for both views, and the 7 moves from Shape6
    // to Shape6N with the change of view.
    g.hands.SetKeypadLayout(true);
    QCOMPARE(g.hands.width(), 209);
    QCOMPARE(g.hands.VisibleMarks(), (Marks{{Marker::Shape6N, "7"}}));
    // Marked while the narrow view was in front, beyond its width.
    g.hands.ShowFingers('o', true);
    g.hands.SetKeypadLayout(false);
    QCOMPARE(g.hands.VisibleMarks(), (Marks{{Marker::Shape8, "o"}}));
    // The list alone would not prove this, as the marker lies where the narrow window had no
    // pixels.
    QCOMPARE(Name(DominantColour(g.hands.grab().toImage(),
                                 g.hands.MarkerRect(Marker::Shape8).adjusted(4, 4, -4, -4))),
             Name(Qc(FingerColour(MarkerFinger(Marker::Shape8)))));
    g.hands.ResetFingerMarkers(true);
    QCOMPARE(g.hands.VisibleMarks(), Marks{});
}

// Showing the window asks for the next character again. With none the old marks go; with ú waiting
// its marks are there at once.
void GuideWindowsTest::showingHidesOldMarks() {
    Guides g;
    g.hands.show();
    g.hands.ShowFingers('a', true);
    g.hands.hide();
    g.hands.show();
    QCOMPARE(g.hands.VisibleMarks(), Marks{});
    g.hands.hide();
    g.next = 0xFA;
    g.hands.show();
    QCOMPARE(g.hands.VisibleMarks(),
             (Marks{{Marker::Shape6, Text("ú")}, {Marker::Shape9, Text("´")}}));
}

void GuideWindowsTest::windowsSitSideBySideUnderTheMainWindow_data() {
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<bool>("mainAtBottom");
    QTest::newRow("main block, main window high up") << false << false;
    QTest::newRow("main block, main window at the bottom") << false << true;
    QTest::newRow("keypad, main window high up") << true << false;
    QTest::newRow("keypad, main window at the bottom") << true << true;
}

// Expects the guides just below the main window or, if there is no room, at the bottom of the
// screen over it, and the pair centred across the screen.
void GuideWindowsTest::windowsSitSideBySideUnderTheMainWindow() {
    QFETCH(bool, keypad);
    QFETCH(bool, mainAtBottom);
    Guides g;
    const QRect screen = g.main.screen()->availableGeometry();
    const int mainHeight = 150;
    // QRect::bottom() is the last row inside, hence the + 1: on a screen with rows 0 to 599 the
    // main window, 150 high, starts at 450 and ends at 599.
    const int mainTop = mainAtBottom ? screen.bottom() + 1 - mainHeight : screen.top() + 30;
    g.main.setGeometry(screen.left() + 20, mainTop, screen.width() - 40, mainHeight);
    g.keyboard.SetKeypadLayout(keypad);
    g.hands.SetKeypadLayout(keypad);
    // Both windows must be shown before their frames are read, since showing the second may place
    // the pair anew.
    g.keyboard.show();
    g.hands.show();
    const QRect kb = g.keyboard.frameGeometry();
    const QRect hands = g.hands.frameGeometry();

    // With bottom() as the last row, + 2 leaves one free row: a main window ending at row 179 puts
    // the guides at 181.
    const int expectedTop =
        mainAtBottom ? screen.bottom() + 1 - kb.height() : g.main.frameGeometry().bottom() + 2;
    QCOMPARE(kb.top(), expectedTop);
    QCOMPARE(hands.top(), expectedTop);
    QVERIFY(kb.bottom() <= screen.bottom());

    // The main block needs 553 + 409 + 2 = 964 columns. A screen of 1024 leaves a margin of 30 on
    // each side; one of 800 takes the other branch.
    if (kb.width() + hands.width() + 2 <= screen.width()) {
        QCOMPARE(hands.left() - kb.right() - 1, 2);
        const int leftMargin = kb.left() - screen.left();
        const int rightMargin = screen.right() - hands.right();
        // An odd rest cannot be halved, so the margins may differ by one pixel.
        QVERIFY2(std::abs(leftMargin - rightMargin) <= 1,
                 qPrintable(QStringLiteral("margins %1 and %2").arg(leftMargin).arg(rightMargin)));
    } else {
        // Too wide for the screen together: each keeps to its own edge.
        QCOMPARE(kb.left(), screen.left());
        QCOMPARE(hands.right(), screen.right());
    }
}

void GuideWindowsTest::keypadLayoutKeepsThePlace() {
    Guides g;
    g.keyboard.show();
    g.keyboard.move(40, 50);
    g.keyboard.SetKeypadLayout(true);
    // Only the width changes with the view; a place the learner has chosen stays as it was.
    QCOMPARE(g.keyboard.geometry(), QRect(40, 50, 161, 208));
    g.keyboard.SetKeypadLayout(false);
    QCOMPARE(g.keyboard.geometry(), QRect(40, 50, 553, 208));
    // The hands already have this view: asking for it again must leave their width alone.
    g.hands.SetKeypadLayout(false);
    QCOMPARE(g.hands.width(), 409);
}

// These keys tend to get lost on the way: Qt itself uses Tab to move the focus, a dead key brings
// no text, and Esc is often taken as closing a window.
void GuideWindowsTest::keysReachTheMainWindowOnce_data() {
    QTest::addColumn<bool>("toHands");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    for (bool toHands : {false, true}) {
        const char* window = toHands ? "hands" : "keyboard";
        QTest::addRow("%s: letter", window) << toHands << int(Qt::Key_A) << "a";
        QTest::addRow("%s: Tab", window) << toHands << int(Qt::Key_Tab) << "\t";
        QTest::addRow("%s: dead acute", window) << toHands << int(Qt::Key_Dead_Acute) << "";
        QTest::addRow("%s: Esc", window) << toHands << int(Qt::Key_Escape) << "\x1b";
    }
}

void GuideWindowsTest::keysReachTheMainWindowOnce() {
    QFETCH(bool, toHands);
    QFETCH(int, key);
    QFETCH(QString, text);
    Guides g;
    // The cast gives both branches the common type QWidget, as the two windows are of different
    // classes.
    QWidget& window = toHands ? static_cast<QWidget&>(g.hands) : g.keyboard;
    window.show();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(&window, &press);
    QApplication::sendEvent(&window, &release);
    const QString code = QString::number(key, 16);
    // Compares the whole log, so a key passed on twice fails as surely as one that never arrives.
    QCOMPARE(g.main.log, (QStringList{QStringLiteral("press %1 %2").arg(code, text),
                                      QStringLiteral("release %1 %2").arg(code, text)}));
}

void GuideWindowsTest::dragMovesTheWindowWithoutAWindowManager() {
    Guides g;
    for (QWidget* window : {static_cast<QWidget*>(&g.keyboard), static_cast<QWidget*>(&g.hands)}) {
        window->show();
        window->move(100, 100);
        // Press at (60,90) inside a window at (100,100), so at (160,190) on the screen.
        const QPoint start = window->pos() + QPoint(60, 90);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(60, 90), start, Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &press);
        // The pointer goes 30 to the right and 10 up, and the window must follow by the same step:
        // from (100,100) to (130,90). Events built by hand need no real pointer.
        QMouseEvent move(QEvent::MouseMove, QPointF(90, 80), start + QPoint(30, -10), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(90, 80), start + QPoint(30, -10),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(window, &release);
        QCOMPARE(window->pos(), QPoint(130, 90));
        // Moving after the release drags nothing.
        QMouseEvent after(QEvent::MouseMove, QPointF(10, 10), start + QPoint(80, 80), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(window, &after);
        QCOMPARE(window->pos(), QPoint(130, 90));
    }
}

void GuideWindowsTest::closeBoxClosesAndTellsTheMainWindow() {
    Guides g;
    // One window is in its wide and one in its narrow view, so the close box is checked against
    // two kinds of width.
    g.hands.SetKeypadLayout(true);
    for (GuideFrame* window :
         {static_cast<GuideFrame*>(&g.keyboard), static_cast<GuideFrame*>(&g.hands)}) {
        window->show();
        auto* box = window->findChild<QWidget*>(QStringLiteral("PanelCerrar"));
        QVERIFY(box);
        QCOMPARE(box->geometry(), QRect(window->width() - 17, 0, 17, 17));
        QVERIFY(box->cursor() == HandCursor());

        // The picture without the pointer, taken first: it must change on entering and come back
        // exactly on leaving.
        const QImage plain = box->grab().toImage();
        QEnterEvent enter(QPointF(8, 8), QPointF(8, 8),
                          window->mapToGlobal(box->pos() + QPoint(8, 8)));
        QApplication::sendEvent(box, &enter);
        QVERIFY2(box->grab().toImage() != plain, "the x is not bold under the pointer");
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(box, &leave);
        QCOMPARE(box->grab().toImage(), plain);

        // Set up just before the click, so that it counts this close alone.
        QSignalSpy closed(window, &GuideFrame::closed);
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(!window->isVisible());
        QCOMPARE(closed.count(), 1);
    }
}

void GuideWindowsTest::numLockDoesNothingWithoutX11() {
    // The promise holds off X11 only, so the test sits out there.
    if (QGuiApplication::platformName() == QStringLiteral("xcb")) QSKIP("running on X11");
    X11NumLock numLock;
    numLock.NumLockOn();
    numLock.NumLockOff();
    // No value means that the state cannot be told, which is not the same as off.
    QVERIFY(!numLock.IsOn().has_value());
}

// Each step repaints only the keys and markers that changed; the screen must then hold what a
// repaint of the whole window gives.
void GuideWindowsTest::repaintingOnlyWhatChangedLeavesNoStalePixels() {
    if (QGuiApplication::platformName() != QStringLiteral("offscreen")) {
        QSKIP("reads the offscreen backing store");
    }
    Guides g;
    // So that no blink comes between a step and its check.
    g.keyboard.findChild<QTimer*>(QStringLiteral("Timer1"))->setInterval(3600 * 1000);
    g.keyboard.show();
    g.hands.show();
    // The steps are gathered first and run in order on the same two windows, so each starts from
    // the picture the one before it left. There are 3 × (1 + 2 × 15) + 1 = 94 of them.
    std::vector<std::pair<QString, std::function<void()>>> steps;
    // Capitals and acute vowels add Shift and dead-key marks; Enter has two parts and a seam.
    const std::vector<unsigned char> text = {'a', 0xC9, 13,  'l', ' ',  0xDA, 'M',
                                             '7', '+',  '0', '.', 0xFA, 'q',  0};
    // Goes back to the main block at the end, since the wide window then has to fill an area that
    // the narrow one did not have.
    for (bool keypad : {false, true, false}) {
        // The loop variables are captured by value because the steps run after the loops have
        // ended.
        steps.emplace_back(QStringLiteral("keypad %1").arg(keypad), [&g, keypad] {
            g.keyboard.SetKeypadLayout(keypad);
            g.hands.SetKeypadLayout(keypad);
        });
        for (bool colours : {true, false}) {
            for (unsigned char ch : text) {
                steps.emplace_back(QStringLiteral("character %1, colours %2, keypad %3")
                                       .arg(ch)
                                       .arg(colours)
                                       .arg(keypad),
                                   [&g, ch, colours] {
                                       // Set to the same value as the argument, so the callback
                                       // and the call agree on the colours.
                                       g.colours = colours;
                                       g.keyboard.HighlightKey(ch, colours);
                                       g.hands.ShowFingers(ch, colours);
                                   });
            }
            // Two ticks end in the dark half, so the next step starts with keys that have just
            // gone out.
            steps.emplace_back(QStringLiteral("a blink"), [&g, colours] {
                g.keyboard.HighlightKey('a', colours);
                g.keyboard.Timer1Timer();
                g.keyboard.Timer1Timer();
            });
        }
    }
    steps.emplace_back(QStringLiteral("reset"), [&g] {
        g.hands.ResetFingerMarkers(true);
        g.keyboard.PaintKeyColours(false);
    });
    for (const auto& [step, run] : steps) {
        run();
        QVERIFY2(OnScreen(g.keyboard) == Repainted(g.keyboard),
                 qPrintable(QStringLiteral("keyboard after %1").arg(step)));
        QVERIFY2(OnScreen(g.hands) == Repainted(g.hands),
                 qPrintable(QStringLiteral("hands after %1").arg(step)));
    }
}

void GuideWindowsTest::keysLookAsQPainterDrawsThem_data() {
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<bool>("colours");
    QTest::addColumn<QString>("typed");
    QTest::newRow("idle keyboard") << false << true << QString();
    QTest::newRow("idle keypad") << true << true << QString();
    QTest::newRow("a lit letter over finger colours") << false << true << QStringLiteral("a");
    // Several keys in a row matter because those of the earlier character must lose their light
    // without leaving a trace under the later one.
    QTest::newRow("a lit capital with a dead key, then Enter")
        << false << true << Text("\xc3\x89\r");
    QTest::newRow("the space bar after a lit Enter, neutral colours")
        << false << false << QStringLiteral("\r ");
    QTest::newRow("lit keypad keys, the tall ones last") << true << true << QStringLiteral("7+\r");
}

// The keys are painted from cached corners and prepared legends: the pixels must be those of
// QPainter's own rounded rectangles and drawText, after whole and after partial repaints.
void GuideWindowsTest::keysLookAsQPainterDrawsThem() {
    QFETCH(bool, keypad);
    QFETCH(bool, colours);
    QFETCH(QString, typed);
    Guides g;
    g.keyboard.findChild<QTimer*>(QStringLiteral("Timer1"))->setInterval(3600 * 1000);
    g.keyboard.SetKeypadLayout(keypad);
    g.keyboard.show();
    QApplication::processEvents();
    unsigned char last = 0;
    // Events are processed after every character, so each change is repainted by itself and not
    // merged with the next.
    for (const QChar c : typed) {
        // Each character is one byte in Windows-1252: É gives 0xC9.
        last = static_cast<unsigned char>(cp1252::FromQString(QString(c)).at(0));
        g.keyboard.HighlightKey(last, colours);
        QApplication::processEvents();
    }
    // With nothing typed last stays 0, no key is lit, and the drawing below uses the idle colour
    // for all of them.
    const Keys lit = last ? g.layouts.Spain().KeysForChar(last) : Keys();
    const QImage expected = KeyboardDrawnPlainly(g.keyboard, g.layouts.Spain(), [&](Key key) {
        if (!last) return Qc(kIdleColour);
        if (std::find(lit.begin(), lit.end(), key) != lit.end()) return Qc(kHighlightColour);
        return BaseColour(key, colours);
    });
    const qreal ratio = g.keyboard.devicePixelRatioF();
    // The backing store is read on the offscreen platform alone; the whole repaint after this is
    // compared on all.
    if (QGuiApplication::platformName() == QStringLiteral("offscreen"))
        QVERIFY2(Panel(OnScreen(g.keyboard), ratio) == Panel(expected, ratio),
                 "after partial repaints");
    QVERIFY2(Panel(Repainted(g.keyboard), ratio) == Panel(expected, ratio),
             "after a whole repaint");
}

// The hands' labels are laid out once per text: the pixels must be those of drawText in the
// label's box, centred or not, and cut at the box when the text does not fit.
void GuideWindowsTest::labelsLookAsDrawTextDrawsThem_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("centred");
    QTest::addColumn<QRect>("box");
    QTest::newRow("a letter, centred") << QStringLiteral("a") << true << QRect(30, 20, 17, 16);
    QTest::newRow("two signs, centred") << QStringLiteral("Gr") << true << QRect(31, 21, 17, 16);
    QTest::newRow("accent, left") << Text("\xc2\xb4") << false << QRect(30, 20, 100, 16);
    QTest::newRow("a word, left") << Text("May\xc3\xbas") << false << QRect(5, 3, 100, 16);
    QTest::newRow("wider than its box") << QStringLiteral("Shift") << true << QRect(30, 20, 17, 16);
    QTest::newRow("cut on the right") << QStringLiteral("Control") << false << QRect(9, 9, 30, 16);
}

void GuideWindowsTest::labelsLookAsDrawTextDrawsThem() {
    QFETCH(QString, text);
    QFETCH(bool, centred);
    QFETCH(QRect, box);
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(13);
    // Both ways of drawing get the same white image, font and pen, so a difference can only come
    // from laying out the text.
    auto painted = [&](auto draw) { return PaintedOnWhite(QSize(160, 50), font, Qt::black, draw); };
    LabelTexts labels(font);
    // Another label laid out first, as on the hands where each marker has its own texts.
    painted([&](QPainter& painter) { labels.Draw(painter, box, centred, QStringLiteral("otro")); });
    const QImage laidOnce =
        painted([&](QPainter& painter) { labels.Draw(painter, box, centred, text); });
    const QImage drawn = painted([&](QPainter& painter) {
        painter.drawText(box, (centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop, text);
    });
    QCOMPARE(laidOnce, drawn);
}

// Mid-lesson the learner's keyboard changes: the next character's keys, the legends and the
// fingers are those of the new layout without waiting for the next key or blink.
void GuideWindowsTest::anotherLayoutRedrawsTheGuidesAtOnce() {
    Guides g;
    g.keyboard.findChild<QTimer*>(QStringLiteral("Timer1"))->setInterval(3600 * 1000);
    g.keyboard.show();
    g.hands.show();
    QApplication::processEvents();
    // The callback must give the same character as the calls below, as the windows may ask it when
    // the layout changes.
    g.next = '@';
    g.keyboard.HighlightKey('@', true);
    g.hands.ShowFingers('@', true);
    QApplication::processEvents();

    const KeyboardLayout& latam = g.layouts.LatinAmerica();
    g.keyboard.SetKeyboardLayout(latam);
    // Each window is told by itself; changing the keyboard's layout is not counted on to change
    // the hands.
    g.hands.SetKeyboardLayout(latam);
    QApplication::processEvents();

    CheckKeys(g.keyboard, {Key::AD01, Key::RALT}, true, "after the switch");
    // The expected keys come from the new layout, so keys still lit from the old one make the
    // pictures differ.
    const Keys lit = latam.KeysForChar('@');
    const QImage expected = KeyboardDrawnPlainly(g.keyboard, latam, [&](Key key) {
        if (std::find(lit.begin(), lit.end(), key) != lit.end()) return Qc(kHighlightColour);
        return BaseColour(key, true);
    });
    const qreal ratio = g.keyboard.devicePixelRatioF();
    if (QGuiApplication::platformName() == QStringLiteral("offscreen"))
        QVERIFY2(Panel(OnScreen(g.keyboard), ratio) == Panel(expected, ratio),
                 "latam legends after partial repaints");
    QVERIFY2(Panel(Repainted(g.keyboard), ratio) == Panel(expected, ratio),
             "latam legends after a whole repaint");
    // With the sign now on the Q key the mark is on Shape1, where the Spanish layout has it on
    // Shape2; AltGr keeps its finger.
    QCOMPARE(g.hands.VisibleMarks(), (Marks{{Marker::Shape1, "@"}, {Marker::Shape9, "Gr"}}));
}

// Supplies main with a QApplication; the moc output is included below because the test class lives
// in this source.
QTEST_MAIN(GuideWindowsTest)
#include "guide_windows_test.moc"
