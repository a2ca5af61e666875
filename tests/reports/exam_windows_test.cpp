/*
 * Tests the two exam windows, the coloured drawing beneath one of them, and what they save and
 * print. Drawing is judged by painting into an image and counting red and lime pixels in
 * rectangles worked out from font metrics. The windows run their own event loop while open, so a
 * helper queues the checks on a timer before showing the window and closes it afterwards. Message
 * boxes and file dialogs are met by a watcher that has to exist before the action that raises
 * them. Saved and printed files go to one temporary directory shared by the tests.
 */
#include <QAccessible>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "catalogue.h"
#include "colored_markup.h"
#include "cp1252.h"
#include "exam_page.h"
#include "exam_printing.h"
#include "fonts.h"
#include "modal_watcher.h"
#include "svg_picture.h"
#include "tcoloredlabel.h"
#include "text_lines.h"
#include "tfresultadosexamen.h"
#include "tfverexamen.h"

namespace {

// These are the two colours that Pixels can tell apart; asked for another colour, it returns zero.
const QColor kLime(0, 255, 0), kRed(255, 0, 0);

// A size in pixels rather than points keeps widths and heights independent of the screen's
// resolution, on which the rectangles in these tests rely.
QFont BoxFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(13);
    return font;
}

ColoredTextStyle LimeOnBlack() { return {BoxFont(), kLime, Qt::black, false, QPalette()}; }

// Draws markup into rect on a black image of the given size.
QImage Draw(const char* markup, QSize imageSize, QRect rect) {
    // The image may be larger than the drawing rectangle, which lets a test look for ink that has
    // strayed outside it.
    QImage image(imageSize, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    DrawColoredText(painter, rect, LimeOnBlack(), ParseColoredMarkup(markup));
    return image;
}

// How many pixels of the area are mostly of the colour (antialiased edges included).
int Pixels(const QImage& image, const QRect& area, const QColor& colour) {
    int count = 0;
    // Cutting the area to the image keeps pixelColor within valid coordinates, so a test may pass
    // a rectangle that sticks out.
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // The two conditions exclude each other. A red edge blended with black counts from 129
            // upwards, so (200, 0, 0) is red while a faint (100, 0, 0) is not.
            const bool red = pixel.red() > 128 && pixel.green() < 64;
            const bool lime = pixel.green() > 128 && pixel.red() < 64;
            if ((colour == kRed && red) || (colour == kLime && lime)) ++count;
        }
    return count;
}

// This is the height of one drawn line; the tests use its multiples as the bands where the first,
// second and third lines should lie.
int LineHeight() { return QFontMetrics(BoxFont()).size(Qt::TextSingleLine, "Wg").height(); }

// A file that cannot be opened gives a marker text instead of nothing, so it is not mistaken for
// an empty file in a comparison.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

int PdfPages(const QString& path) {
    // Counts page objects in the raw file. The lookahead leaves out "/Type /Pages", the node that
    // groups them, which would add to the count. Reading as Latin-1 turns one byte into one
    // character, so binary parts do no harm.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    return static_cast<int>(QString::fromLatin1(Bytes(path)).count(page));
}

// Three short lines with a single mistake, an "x" for the "o" of "dos", on the second. Several
// tests measure that position, so a change here moves what they look for.
ExamResults SampleResults() {
    return {"uno\rdos\rtres\r", "uno</>d<C:red>x<C:lime>s</>tres</>", "PPM: 187",
            "N\xBA de errores: 12 (2%)", "Nota: 81 (sobre 100)"};
}

}  // namespace

// QtTest runs the private slots as tests, with initTestCase before the others; a slot ending in
// _data supplies the rows for the slot of the same name. The object lives through the whole run,
// so a file one test leaves in dir_ is still there for the next, and tests that must not meet use
// different file names.
class ExamWindowsTest : public QObject {
    Q_OBJECT

  private:
    // Shows the results and runs inspect while the window is open; closes it unless inspect
    // did.
    void ShowAndInspect(TFResultadosExamen& window, const ExamResults& results,
                        const std::function<void()>& inspect) {
        bool inspected = false;
        // The timer is set before the call that shows the window and fires inside that window's
        // event loop. Capturing by reference works because this function does not return until the
        // loop has ended.
        QTimer::singleShot(0, &window, [&] {
            inspect();
            inspected = true;
            // A failed QVERIFY in inspect returns from inspect alone, so control still gets here
            // and the window closes instead of waiting forever. The test for visibility allows for
            // an inspect that closed it itself.
            if (window.isVisible()) window.reject();
        });
        window.ShowExamResults(results);
        // Without this, a window that returned at once would skip the checks unnoticed.
        QVERIFY(inspected);
    }
    // Looks a widget up by its object name and type; a wrong name or type gives null, so the names
    // used in the tests are tied to those in the windows.
    template <typename T>
    static T* Child(QWidget& window, const char* name) {
        return window.findChild<T*>(QString::fromUtf8(name));
    }

    // Shows exam 1 in the viewer and runs inspect while it is open.
    void ShowExamOne(TFVerExamen& viewer, const std::function<void()>& inspect) {
        // Works as ShowAndInspect does, but closes the viewer through its own button, so each use
        // also checks that the button ends the window.
        bool inspected = false;
        QTimer::singleShot(0, &viewer, [&] {
            inspect();
            inspected = true;
            viewer.findChild<QPushButton*>(QStringLiteral("btnCerrar"))->click();
        });
        viewer.ShowExamText(catalogue_.Exam(1));
        QVERIFY(inspected);
    }
    QString Text(QWidget& window, const char* label) {
        return Child<QLabel>(window, label)->text();
    }

    // The directory and what is in it are removed when the test object is destroyed.
    QTemporaryDir dir_;
    Catalogue catalogue_;

  private slots:
    // The fonts have to be in place before the first measurement, since text widths decide where
    // the tests look.
    void initTestCase() { InstallDesignFonts(); }

    void wrongKeyIsRedUnderItsCharacterOnly() {
        const QFontMetrics metrics(BoxFont());
        const int h = LineHeight();
        // The image has room for three lines and the markup fills two, so the third band must stay
        // black.
        const QImage image = Draw("ab<C:red>x<C:lime>c</>de", {200, 3 * h}, {0, 0, 200, 3 * h});
        // The wrong letter's cell runs from the width of "ab" to the width of "abx". Measuring the
        // whole prefix places it where the drawing does.
        const int xStart = metrics.horizontalAdvance("ab");
        const int xEnd = metrics.horizontalAdvance("abx");
        QVERIFY(Pixels(image, QRect(xStart, 0, xEnd - xStart, h), kRed) > 5);
        // Equal counts for the whole image and for the cell mean that no red lies outside the
        // cell.
        QCOMPARE(Pixels(image, QRect(0, 0, 200, 3 * h), kRed),
                 Pixels(image, QRect(xStart, 0, xEnd - xStart, h), kRed));
        QVERIFY(Pixels(image, QRect(0, 0, xStart, h), kLime) > 5);
        QVERIFY(Pixels(image, QRect(xEnd, 0, 200 - xEnd, h), kLime) > 5);
        QVERIFY(Pixels(image, QRect(0, h, 200, h), kLime) > 5);  // after the line break
        QCOMPARE(Pixels(image, QRect(0, 2 * h, 200, h), kLime), 0);
    }

    void boldMovesTheRestOfTheLineAlong() {
        const int h = LineHeight();
        QFont bold = BoxFont();
        bold.setBold(true);
        const int boldWidth = QFontMetrics(bold).horizontalAdvance("abcdefghij");
        const int plainWidth = QFontMetrics(BoxFont()).horizontalAdvance("abcdefghij");
        // If both widths were equal, the test could not tell whether the text after the bold run
        // had moved.
        QVERIFY(boldWidth > plainWidth);
        const QImage image = Draw("<b>abcdefghij</B><C:red>i", {200, h}, {0, 0, 200, h});
        // Red up to the bold width would mean that the last letter had been placed by the plain
        // font's narrower measure.
        QCOMPARE(Pixels(image, QRect(0, 0, boldWidth, h), kRed), 0);
        QVERIFY(Pixels(image, QRect(boldWidth, 0, 20, h), kRed) > 0);
    }

    void longRunWrapsAtTheRightEdgeAndStopsAtTheBottom() {
        const int h = LineHeight();
        const QFontMetrics metrics(BoxFont());
        // Five letters and two spare pixels make five to a line. The run is far longer than the
        // two lines the rectangle has room for, so both the wrapping and the stop at the bottom
        // come into play.
        const int width = metrics.horizontalAdvance("mmmmm") + 2;
        const QImage image =
            Draw("mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm", {200, 6 * h}, {0, 0, width, 2 * h});
        QVERIFY(Pixels(image, QRect(0, 0, width, h), kLime) > 10);
        QVERIFY(Pixels(image, QRect(0, h, width, h), kLime) > 10);
        // Nothing may be drawn right of the rectangle or below its second line, although the image
        // goes on in both directions.
        QCOMPARE(Pixels(image, QRect(width, 0, 200 - width, 6 * h), kLime), 0);
        QCOMPARE(Pixels(image, QRect(0, 2 * h, 200, 4 * h), kLime), 0);
        // Five characters a line: the first line ends within one character of the edge.
        QVERIFY(Pixels(image, QRect(metrics.horizontalAdvance("mmmm"), 0, width, h), kLime) > 0);
    }

    void labelNarrowerThanACharacterDrawsNothingAndEnds() {
        // In a rectangle two pixels wide no character fits, so wrapping alone would never make
        // progress; the drawing has to give up and return.
        const QImage image = Draw("abc</>def<C:red>ghi", {50, 200}, {0, 0, 2, 200});
        QCOMPARE(Pixels(image, image.rect(), kLime) + Pixels(image, image.rect(), kRed), 0);
    }

    void drawingGivesThePainterItsFontAndColourBack() {
        QImage image(50, 20, QImage::Format_RGB32);
        QPainter painter(&image);
        // The markup leaves bold, italic, underline and red open on purpose, so only the drawing
        // itself can undo them.
        DrawColoredText(painter, image.rect(), LimeOnBlack(),
                        ParseColoredMarkup("<b><i><u><C:red>x"));
        QVERIFY(!painter.font().bold());
        QVERIFY(!painter.font().italic());
        QVERIFY(!painter.font().underline());
        // The pen ends in the style's lime, not in the black a new painter starts with.
        QCOMPARE(painter.pen().color(), kLime);
    }

    void transparentDrawingLeavesWhatIsBehind() {
        for (bool transparent : {false, true}) {
            QImage image(60, 20, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            ColoredTextStyle style = LimeOnBlack();
            style.transparent = transparent;
            DrawColoredText(painter, image.rect(), style, ParseColoredMarkup("a"));
            // The painter has to finish before the image is read.
            painter.end();
            // The point lies far to the right of the single letter, so it shows the background
            // alone: black when the drawing fills it, the original white when transparent.
            QCOMPARE(image.pixelColor(55, 15), transparent ? QColor(Qt::white) : QColor(Qt::black));
            QVERIFY(Pixels(image, image.rect(), kLime) > 0);
        }
    }

    void everyRepaintStartsInTheLabelsOwnColour() {
        TColoredLabel label;
        label.setFont(BoxFont());
        QPalette colours = label.palette();
        // The label takes its starting colour from the palette's WindowText role and its ground
        // from Window.
        colours.setColor(QPalette::WindowText, kLime);
        colours.setColor(QPalette::Window, Qt::black);
        label.setPalette(colours);
        label.setAutoFillBackground(true);
        label.resize(60, LineHeight());
        // The colour change comes after the last letter, so red in this picture would mean the tag
        // had worked backwards or been kept from another paint.
        label.setText(QStringLiteral("WW<C:red>"));
        QCOMPARE(Pixels(label.grab().toImage(), label.rect(), kRed), 0);
        label.setText(QStringLiteral("<C:red>WW"));
        QVERIFY(Pixels(label.grab().toImage(), label.rect(), kRed) > 5);
        // The label has just painted in red; plain text must come out lime again, with nothing
        // carried over.
        label.setText(QStringLiteral("WW"));
        const QImage image = label.grab().toImage();
        QCOMPARE(Pixels(image, label.rect(), kRed), 0);
        QVERIFY(Pixels(image, label.rect(), kLime) > 5);
        QCOMPARE(label.size(), QSize(60, LineHeight()));  // it keeps the size it was given
    }

    void desktopElementColoursFollowThePalette() {
        QPalette colours;
        // BtnFace is expected from the Button role and GrayText from the disabled text colour. The
        // odd values are unlikely to turn up in the picture by chance.
        colours.setColor(QPalette::Button, QColor(1, 2, 3));
        colours.setColor(QPalette::Disabled, QPalette::Text, QColor(4, 5, 6));
        ColoredTextStyle style = LimeOnBlack();
        style.palette = colours;
        // Large letters have strokes wide enough for pixels of the pure colour. In small text
        // smoothing could blend them all, and the exact comparison below would find none.
        style.font.setPixelSize(30);
        for (auto [markup, expected] : {std::pair{"<C:BtnFace>W", QColor(1, 2, 3)},
                                        std::pair{"<C:graytext>W", QColor(4, 5, 6)}}) {
            QImage image(40, 40, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            DrawColoredText(painter, image.rect(), style, ParseColoredMarkup(markup));
            painter.end();
            bool found = false;
            for (int y = 0; y < 40 && !found; ++y)
                for (int x = 0; x < 40 && !found; ++x) found = image.pixelColor(x, y) == expected;
            QVERIFY2(found, markup);
        }
    }

    void showsBothTextsTheFiguresAndScrollsEachBoxAlone() {
        TFResultadosExamen window;
        ExamResults results = SampleResults();
        // Thirty more lines make both texts taller than their boxes, without which the scroll bars
        // would have no range to test.
        for (int i = 0; i < 30; ++i) {
            results.originalText += "otra linea\r";
            results.typedMarkup += "otra linea</>";
        }
        ShowAndInspect(window, results, [&] {
            QVERIFY(window.isModal());
            QCOMPARE(window.windowTitle(), QStringLiteral("Resultados del examen"));
            QCOMPARE(window.size(), QSize(583, 353));
            auto* original = Child<QLabel>(window, "LabelACopiar");
            // The line ends of the exam become line feeds in the label.
            QVERIFY(original->text().startsWith(QStringLiteral("uno\ndos\ntres\notra linea\n")));
            QCOMPARE(window.TypedLabel().size(), original->size());
            QCOMPARE(window.TypedLabel().text(), cp1252::ToQString(results.typedMarkup));
            QCOMPARE(Child<QLabel>(window, "LabelPPM")->text(), QStringLiteral("PPM: 187"));
            QCOMPARE(Child<QLabel>(window, "LabelNErrores")->text(),
                     QStringLiteral("Nº de errores: 12 (2%)"));
            QCOMPARE(Child<QLabel>(window, "LabelNota")->text(),
                     QStringLiteral("Nota: 81 (sobre 100)"));
            QScrollBar* above = Child<QScrollArea>(window, "SBACopiar")->verticalScrollBar();
            QScrollBar* below = Child<QScrollArea>(window, "SBCopiado")->verticalScrollBar();
            QVERIFY(above->maximum() > 0);
            QCOMPARE(below->maximum(), above->maximum());
            // Moving one bar to its end and the other to 10 shows in both directions that neither
            // box drags the other along.
            above->setValue(above->maximum());
            QCOMPARE(below->value(), 0);
            below->setValue(10);
            QCOMPARE(above->value(), above->maximum());
        });
        // The same window is shown again after its upper box was left scrolled to the bottom, so
        // both the position and the old text have to be reset.
        ShowAndInspect(window, SampleResults(), [&] {
            QCOMPARE(Child<QScrollArea>(window, "SBACopiar")->verticalScrollBar()->value(), 0);
            QCOMPARE(Child<QLabel>(window, "LabelACopiar")->text(),
                     QStringLiteral("uno\ndos\ntres\n"));
        });
    }

    // Under the wrong key's letter, which has no descender, only an underline can be red; the
    // label's text (what the saved page is made of) keeps its markup untouched.
    void wrongKeysAreUnderlinedInTheWindowAsWellAsRed() {
        TFResultadosExamen window;
        ShowAndInspect(window, SampleResults(), [&] {
            TColoredLabel& label = window.TypedLabel();
            QCOMPARE(label.text(), cp1252::ToQString(SampleResults().typedMarkup));
            const QFontMetrics metrics(label.font());
            const int h = metrics.size(Qt::TextSingleLine, QStringLiteral("Wg")).height();
            const int left = metrics.horizontalAdvance(QStringLiteral("d"));
            const int right = metrics.horizontalAdvance(QStringLiteral("dx"));
            // The rectangle covers the rows under the baseline of the second line, as wide as the
            // "x". With a line height of 15 and an ascent of 12 it would begin at row 28 and be
            // two rows high.
            const QRect belowX(left, h + metrics.ascent() + 1, right - left,
                               h - metrics.ascent() - 1);
            // An underline fills a full row, so nearly as many red pixels as the letter is wide
            // are expected; two may be lost at its ends.
            QVERIFY(Pixels(label.grab().toImage(), belowX, kRed) >= right - left - 2);
            // One letter width further right lies the "s", typed correctly, so the underline must
            // have stopped.
            QCOMPARE(Pixels(label.grab().toImage(), belowX.translated(right - left, 0), kRed), 0);
        });
    }

    void examWithNothingToTypeShowsTwoEmptyTexts() {
        TFResultadosExamen window;
        // With no text, the typed label must still take its size from the copied one.
        ShowAndInspect(
            window, {"", "", "PPM: 0", "N\xBA de errores: 0 (0%)", "Nota: 0 (sobre 100)"}, [&] {
                QCOMPARE(Child<QLabel>(window, "LabelACopiar")->text(), QString());
                QCOMPARE(window.TypedLabel().text(), QString());
                QCOMPARE(window.TypedLabel().size(), Child<QLabel>(window, "LabelACopiar")->size());
            });
    }

    // The typed text is cut into runs at every wrong key and every "<"; a line that holds the
    // copied characters must still fit the label sized by the copied text.
    void typedLineOfTheCopiedCharactersStaysOnItsLine_data() {
        QTest::addColumn<QByteArray>("original");
        QTest::addColumn<QByteArray>("typed");
        // The accented bytes stand at the end of their literals because the "a" after them would
        // otherwise be read as one more hexadecimal digit. The tags in this row are ordinary
        // characters of the exam, so their "<" is escaped in the typed text.
        QTest::newRow("tags typed and two accented letters wrong")
            << QByteArray(
                   "Hola <b>mundo</b> & \"\xF1"
                   "and\xFA\"")
            << QByteArray(
                   "Hola <<>b>mundo<<>/b> & \"<C:red>\xF1<C:lime>"
                   "and<C:red>\xFA<C:lime>\"");
        // Changing colour at nearly every letter gives the largest number of runs, where small
        // errors in measuring each run would add up.
        QTest::newRow("every other letter wrong")
            << QByteArray("La extinci\xF3n del contrato")
            << QByteArray(
                   "L<C:red>a<C:lime> <C:red>e<C:lime>x<C:red>t<C:lime>i<C:red>n<C:lime>"
                   "c<C:red>i<C:lime>\xF3<C:red>n<C:lime> <C:red>d<C:lime>e<C:red>l"
                   "<C:lime> <C:red>c<C:lime>o<C:red>n<C:lime>t<C:red>r<C:lime>a<C:red>t"
                   "<C:lime>o");
        // Only the last letter is a run of its own, so a break in front of it would push a single
        // character to the next line.
        QTest::newRow("last letter wrong")
            << QByteArray("Tfno. 91 555 12 34, Av. Wagner")
            << QByteArray("Tfno. 91 555 12 34, Av. Wagne<C:red>r<C:lime>");
    }
    void typedLineOfTheCopiedCharactersStaysOnItsLine() {
        QFETCH(QByteArray, original);
        QFETCH(QByteArray, typed);
        TFResultadosExamen window;
        ExamResults results = SampleResults();
        results.originalText = original.toStdString() + "\r";
        results.typedMarkup = typed.toStdString() + "</>";
        ShowAndInspect(window, results, [&] {
            TColoredLabel& label = window.TypedLabel();
            const QImage image = label.grab().toImage();
            const int h = LineHeight();
            // This makes sure the line was drawn at all, or the empty area checked next would
            // prove nothing.
            QVERIFY(Pixels(image, QRect(0, 0, label.width(), h), kLime) > 20);
            // The label may be taller than one line, and ink below the first means that the text
            // has wrapped.
            QCOMPARE(Pixels(image, QRect(0, h, label.width(), label.height() - h), kLime) +
                         Pixels(image, QRect(0, h, label.width(), label.height() - h), kRed),
                     0);
        });
    }

    // Exam 1 with every key of every line but the last a wrong "W": those lines are wider than
    // the copied ones and wrap, and the last line, typed right, must still be in reach.
    void wrappedTypedLinesLeaveTheLastLineInReach() {
        std::vector<std::string> lines = SplitLines(catalogue_.Exam(1));
        PrepareLines(lines);
        QCOMPARE(lines.size(), 82u);
        ExamResults results = SampleResults();
        results.originalText.clear();
        results.typedMarkup.clear();
        // Each character of the earlier lines becomes a separate red W, while the last line is
        // copied plainly. That makes the last line the only text drawn in lime, which the search
        // below relies on.
        for (std::size_t i = 0; i < lines.size(); ++i) {
            results.originalText += lines[i] + '\r';
            for (char c : lines[i])
                results.typedMarkup +=
                    i + 1 < lines.size() ? std::string("<C:red>W<C:lime>") : std::string(1, c);
            results.typedMarkup += "</>";
        }
        TFResultadosExamen window;
        ShowAndInspect(window, results, [&] {
            TColoredLabel& label = window.TypedLabel();
            QCOMPARE(label.text(), cp1252::ToQString(results.typedMarkup));
            // Where the last line lies when nothing cuts the drawing off.
            QImage unbounded(label.width(), 4 * label.height(), QImage::Format_RGB32);
            unbounded.fill(Qt::black);
            QPainter painter(&unbounded);
            // Drawn with the label's own font and width, so the lines break as they do in the
            // label, but with four times its height to run into.
            DrawColoredText(painter, unbounded.rect(), {label.font(), kLime, Qt::black, false, {}},
                            ParseColoredMarkup(results.typedMarkup));
            painter.end();
            // Searches upwards from the bottom for the first row with lime, which is the lowest
            // row of the last line.
            int lastRow = unbounded.height() - 1;
            while (lastRow > 0 &&
                   Pixels(unbounded, QRect(0, lastRow, label.width(), 1), kLime) == 0)
                --lastRow;
            // The last line must lie beyond the height of the copied text; otherwise no line has
            // wrapped enough for the case to matter.
            QVERIFY(lastRow > Child<QLabel>(window, "LabelACopiar")->height());

            auto* box = Child<QScrollArea>(window, "SBCopiado");
            box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
            // The row is counted from the top of the label, so it has to be translated to the
            // visible part of the scroll box before the two can be compared.
            const QPoint shown = label.mapTo(box->viewport(), QPoint(0, lastRow));
            QVERIFY2(box->viewport()->rect().contains(shown),
                     qPrintable(QStringLiteral("last line at %1 of %2")
                                    .arg(shown.y())
                                    .arg(box->viewport()->height())));
            // Being within reach of the scroll bar is not enough; the label itself must have
            // painted that row instead of cutting it off.
            QVERIFY(Pixels(label.grab().toImage(), QRect(0, lastRow, label.width(), 1), kLime) > 0);
        });
    }

    // A screen reader walking the window hears the typed text with its wrong keys in words, and
    // nowhere the markup behind the colours.
    void screenReaderHearsTheComparisonNotTheMarkup() {
        TFResultadosExamen window;
        ExamResults results = SampleResults();
        results.originalText = "La extinci\xF3n\rdos\r";
        results.typedMarkup = "La <C:red><<><C:lime>xtinci\xF3n</>d<C:red>x<C:lime>s</>";
        ShowAndInspect(window, results, [&] {
            QStringList heard;
            // The function calls itself for the children, so it needs a named type and captures
            // its own name by reference. Name, description and value are gathered for each node,
            // as a reader may speak any of them.
            std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
                for (QAccessible::Text t :
                     {QAccessible::Name, QAccessible::Description, QAccessible::Value})
                    heard << node->text(t);
                for (int i = 0; i < node->childCount(); ++i)
                    if (QAccessibleInterface* child = node->child(i)) walk(child);
            };
            walk(QAccessible::queryAccessibleInterface(&window));
            QVERIFY(heard.contains(QStringLiteral("Texto escrito")));
            for (const QString& text : heard)
                QVERIFY2(!text.contains(QStringLiteral("<C:")), qPrintable(text));
            // The comparison is exposed as a child of the label. Both pointers are tested first
            // because a widget without such a child would give null.
            QAccessibleInterface* label =
                QAccessible::queryAccessibleInterface(&window.TypedLabel());
            QVERIFY(label && label->child(0));
            // The wrong key here is an escaped "<", which has to be spoken as the sign and not as
            // the start of a tag.
            QCOMPARE(label->child(0)->text(QAccessible::Name),
                     QStringLiteral("La (< en lugar de e)xtinción\nd(x en lugar de o)s\n"));
        });
    }

    // A long exam typed badly has figures longer than the frames were drawn for.
    void longFiguresAreShownWhole() {
        TFResultadosExamen window;
        ExamResults results = SampleResults();
        results.ppm = "PPM: 1048";
        results.errores = "N\xBA de errores: 4303 (94%)";
        results.nota = "Nota: 100 (sobre 100)";
        ShowAndInspect(window, results, [&] {
            for (const char* name : {"LabelPPM", "LabelNErrores", "LabelNota"}) {
                auto* label = Child<QLabel>(window, name);
                // The text is measured in the font the label has at that moment and compared with
                // the room inside its frame, so either a smaller font or a wider label passes.
                QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <=
                             label->contentsRect().width(),
                         name);
            }
            QCOMPARE(Child<QLabel>(window, "LabelNErrores")->text(),
                     QStringLiteral("Nº de errores: 4303 (94%)"));
        });
        // A short figure afterwards is back in the design's size.
        ShowAndInspect(window, SampleResults(), [&] {
            // The window is the one that held the long figures, so a font made smaller for them
            // and not restored would show here.
            QCOMPARE(Child<QLabel>(window, "LabelNErrores")->font().pixelSize(), 12);
        });
    }

    void closePictureFollowsThePointerAndCloses() {
        TFResultadosExamen window;
        bool closedByBoton = false;
        ShowAndInspect(window, SampleResults(), [&] {
            auto* boton = Child<SvgPicture>(window, "Boton");
            auto* panel = Child<QWidget>(window, "PanelBoton");
            // The picture's name before the pointer arrives is kept, so that later checks can
            // demand exactly that one again.
            const QString sin = boton->Picture();
            QVERIFY(sin.endsWith(QStringLiteral("sin.svg")));
            QTest::mouseMove(boton, boton->rect().center());
            QVERIFY(boton->Picture().endsWith(QStringLiteral("con.svg")));
            // The pointer leaves the picture in two ways, first onto the panel around it and then
            // onto a label elsewhere in the window, and both have to restore the resting picture.
            QTest::mouseMove(panel, QPoint(20, 20));
            QCOMPARE(boton->Picture(), sin);
            QTest::mouseMove(boton, boton->rect().center());
            QTest::mouseMove(Child<QLabel>(window, "LabelNota"), QPoint(5, 5));
            QCOMPARE(boton->Picture(), sin);
            QTest::mouseClick(boton, Qt::LeftButton, {}, boton->rect().center());
            // Recorded at once, because ShowAndInspect closes a window that is still open and the
            // result could not be told apart afterwards.
            closedByBoton = !window.isVisible();
        });
        QVERIFY(closedByBoton);
    }

    void saveWritesAnHtmPageAndNamesIt_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        // The two rows end in the same file name, so the second also saves over a page that is
        // already there.
        QTest::newRow("html becomes htm") << "examen.html"
                                          << "examen.htm";
        QTest::newRow("extension added") << "examen"
                                         << "examen.htm";
    }
    void saveWritesAnHtmPageAndNamesIt() {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        TFResultadosExamen window;
        ShowAndInspect(window, SampleResults(), [&] {
            // The confirmation appears inside the call to SavePageTo, so the watcher has to be
            // listening before it.
            ModalWatcher watcher;
            QVERIFY(window.SavePageTo(dir_.filePath(chosen)));
            QCOMPARE(watcher.texts.size(), 1);
            // Line feeds in the message depend on how it is wrapped and are removed before
            // comparing.
            QCOMPARE(watcher.texts[0].remove(QLatin1Char('\n')),
                     QStringLiteral("Resultados del examen guardado en el archivo: ") + written);
        });
        const ExamResults r = SampleResults();
        // The file must hold the bytes of BuildExamPage unchanged, with no conversion of line ends
        // or encoding on the way.
        QCOMPARE(Bytes(dir_.filePath(written)), QByteArray::fromStdString(BuildExamPage(
                                                    {r.ppm, r.errores, r.nota}, r.typedMarkup)));
        QVERIFY(!QFile::exists(dir_.filePath(QStringLiteral("examen.html"))));
    }

    void readOnlyPageIsReplacedAndStaysReadOnly() {
        const QString path = dir_.filePath(QStringLiteral("protegido.htm"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("antiguo");
        old.close();
        // The owner may only read the file from here on, so opening it for writing would normally
        // fail.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
        TFResultadosExamen window;
        ShowAndInspect(window, SampleResults(), [&] {
            ModalWatcher watcher;
            QVERIFY(window.SavePageTo(path));
            // The second save meets a page the first one wrote, so it works only if the first left
            // a file that can be replaced again.
            QVERIFY(window.SavePageTo(path));  // twice over the same name
        });
        QVERIFY(Bytes(path).startsWith("<HTML>"));
        // The mask keeps the owner and group bits and drops those for the current user, which Qt
        // reports as well.
        QCOMPARE(QFile::permissions(path) &
                     (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup),
                 QFile::ReadOwner | QFile::ReadGroup);
    }

    void failedSaveIsReportedWithoutConfirmation() {
        TFResultadosExamen window;
        ShowAndInspect(window, SampleResults(), [&] {
            ModalWatcher watcher;
            // The directory in this path is not created, so the file cannot be opened; the message
            // is expected to name the path with its added extension.
            const QString path = dir_.filePath(QStringLiteral("no-existe/examen"));
            QVERIFY(!window.SavePageTo(path));
            QCOMPARE(watcher.texts.size(), 1);
            // Removing the line feeds changes the stored message, so the checks after it read the
            // same joined text.
            QVERIFY(watcher.texts[0].remove(QLatin1Char('\n')).contains(path + ".htm"));
            QVERIFY(!watcher.texts[0].contains(QStringLiteral("guardado")));
            QVERIFY2(watcher.texts[0].startsWith(QStringLiteral("No se puede crear el archivo \"")),
                     qPrintable(watcher.texts[0]));
        });
    }

    void savedPageParsesWithEveryTagClosedInOrder() {
        TFResultadosExamen window;
        // As the engine records an exam line "a<b>&c" typed right, then "ñ¿" with a wrong "<".
        ExamResults results{"a<b>&c\r\xF1\xBFx\r", "a<<>b>&c</>\xF1\xBF<C:red><<><C:lime></>",
                            "PPM: 100", "N\xBA de errores: 1 (11%)", "Nota: 50 (sobre 100)"};
        const QString page = dir_.filePath(QStringLiteral("comprobar.htm"));
        ShowAndInspect(window, results, [&] {
            ModalWatcher watcher;
            QVERIFY(window.SavePageTo(page));
        });
        const QString expected = dir_.filePath(QStringLiteral("esperado.txt"));
        QFile text(expected);
        QVERIFY(text.open(QIODevice::WriteOnly));
        // This is the text a reader of the page should see, written in UTF-8 while the page itself
        // is in windows-1252. The copied "x" is absent, because the learner typed "<" in its
        // place.
        text.write(QStringLiteral("a<b>&c\nñ¿<\n").toUtf8());
        text.close();
        QProcess check;
        // The script gets the page and the expected text and reports through its exit code; its
        // output becomes the failure message.
        check.start(QStringLiteral("python3"),
                    {QStringLiteral(TECLEON_CHECK_PAGE_SCRIPT), page, expected});
        // The wait also fails if python3 cannot be started or needs more than twenty seconds.
        QVERIFY(check.waitForFinished(20000));
        QVERIFY2(check.exitCode() == 0, check.readAllStandardOutput().constData());
    }

    void guardarAsksWithItsTitleAndFilter() {
        const QString target = dir_.filePath(QStringLiteral("pedido.html"));
        TFResultadosExamen window;
        QString title;
        QStringList filters;
        ModalWatcher watcher([&](QWidget* box) {
            auto* dialog = qobject_cast<QFileDialog*>(box);
            // Any box other than the file dialog, such as the confirmation after saving, is closed
            // so that its loop ends.
            if (!dialog) {
                box->close();
                return;
            }
            title = dialog->windowTitle();
            filters = dialog->nameFilters();
            // Filling in and accepting are put off until control is back in the event loop, after
            // this callback has returned. The edit is found by the name that Qt's own dialog gives
            // it, so a native dialog would not do.
            QTimer::singleShot(0, dialog, [dialog, target] {
                dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(target);
                // accept is protected in QFileDialog but public in QDialog. The cast makes the
                // call legal, and since the function is virtual the file dialog's version still
                // runs.
                static_cast<QDialog*>(dialog)->accept();
            });
        });
        ShowAndInspect(window, SampleResults(),
                       [&] { Child<QToolButton>(window, "SBGuardar")->click(); });
        QCOMPARE(title, QStringLiteral("Salvar resultados del examen en disco"));
        QCOMPARE(filters, QStringList{QStringLiteral("Página web (*.htm)")});
        // The name typed ended in .html, so the file found under .htm shows that the dialog's
        // answer goes through the same renaming as a direct save.
        QVERIFY(Bytes(dir_.filePath(QStringLiteral("pedido.htm"))).startsWith("<HTML>"));
    }

    void viewerCountsTheLinesItShowsAtItsDesignWidth() {
        TFVerExamen viewer;
        ShowExamOne(viewer, [&] {
            QCOMPARE(viewer.windowTitle(), QStringLiteral("Ver/Imprimir Examen"));
            QCOMPARE(viewer.size(), QSize(492, 273));
            auto* memo = Child<QPlainTextEdit>(viewer, "Memo1");
            QVERIFY(memo->isReadOnly());
            QCOMPARE(memo->viewport()->cursor().shape(), Qt::ArrowCursor);
            // 82 stored lines, none wider than the box: 4730 characters less 81 line breaks
            // and the two blanks that begin lines.
            QCOMPARE(Text(viewer, "LabelNLin"), QStringLiteral("Nº de líneas: 82"));
            // A line break is two characters, so the count is 4730 - 162 - 2 = 4566.
            QCOMPARE(Text(viewer, "LabelNCar"), QStringLiteral("Nº de caracteres: 4566"));
            bool menuShown = false;
            // The timer is started before the event is sent, because a context menu could hold the
            // program in its own loop; it then closes the menu and notes that it was there.
            QTimer::singleShot(50, &viewer, [&menuShown] {
                if (QWidget* popup = QApplication::activePopupWidget()) {
                    menuShown = true;
                    popup->close();
                }
            });
            QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(20, 20),
                                         memo->viewport()->mapToGlobal(QPoint(20, 20)));
            QApplication::sendEvent(memo->viewport(), &rightClick);
            // A wait of 100 milliseconds gives the 50 millisecond timer time to fire; without it
            // the flag would be read too early.
            QTest::qWait(100);
            QVERIFY(!menuShown);
        });
    }

    void narrowerBoxBreaksMoreLinesAndCountsFewerCharacters() {
        TFVerExamen viewer;
        // About half the design width, so that many lines which fit in the test above have to be
        // broken here.
        viewer.setFixedSize(250, 273);
        ShowExamOne(viewer, [&] {
            const QStringList shown = viewer.ShownLines();
            // The figure is the last word of the label, as in "Nº de líneas: 82", and the text
            // before it does not matter.
            const int lines = Text(viewer, "LabelNLin").section(QLatin1Char(' '), -1).toInt();
            const int characters = Text(viewer, "LabelNCar").section(QLatin1Char(' '), -1).toInt();
            QCOMPARE(lines, shown.size());
            QVERIFY(lines > 82);
            QVERIFY(characters < 4566);
            QVERIFY(4566 - characters <= lines - 82);  // at most one blank lost a break
            QString stored = cp1252::ToQString(catalogue_.Exam(1));
            // Joined without separators, the shown lines must equal the stored text without its
            // breaks. The blanks left out of the count are therefore still part of the lines.
            QCOMPARE(shown.join(QString()), stored.remove(QStringLiteral("\r\n")));
        });
    }

    void viewerSavesTheStoredTextAsTxt() {
        const QString chosen = dir_.filePath(QStringLiteral("examen1"));
        QString title;
        QStringList filters;
        ModalWatcher watcher([&](QWidget* box) {
            // The viewer is modal too and reaches this callback; closing it would end the test
            // before the dialog appears.
            if (qobject_cast<TFVerExamen*>(box)) return;  // the viewer itself stays open
            auto* dialog = qobject_cast<QFileDialog*>(box);
            if (!dialog) {
                box->close();
                return;
            }
            title = dialog->windowTitle();
            filters = dialog->nameFilters();
            QTimer::singleShot(0, dialog, [dialog, chosen] {
                dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(chosen);
                static_cast<QDialog*>(dialog)->accept();
            });
        });
        TFVerExamen viewer;
        ShowExamOne(viewer, [&] {
            Child<QPushButton>(viewer, "btnGuardar")->click();
            QVERIFY(watcher.texts.isEmpty());  // no confirmation
            // The directory does not exist, so this save has to fail, raise exactly one message
            // and leave the viewer open.
            QVERIFY(!viewer.SaveTextTo(dir_.filePath(QStringLiteral("no-existe/examen1"))));
            QCOMPARE(watcher.texts.size(), 1);
            QVERIFY(viewer.isVisible());
        });
        QCOMPARE(title, QStringLiteral("Salvar examen como..."));
        QCOMPARE(filters, QStringList{QStringLiteral("Archivo de texto (*.txt)")});
        const QByteArray bytes = Bytes(dir_.filePath(QStringLiteral("examen1.txt")));
        // The size includes the two-character breaks, so a save that changed them to single line
        // feeds would come out shorter.
        QCOMPARE(bytes.size(), 4730);
        QCOMPARE(bytes, QByteArray::fromStdString(catalogue_.Exam(1)));
        // The stored text does not end in a break and none may be added to the file.
        QVERIFY(!bytes.endsWith("\r\n"));
    }

    // Pages of a PDF printer, from a letter page down to one too short for even one line.
    void printedPagesFollowTheArithmetic_data() {
        QTest::addColumn<double>("pageHeightMm");
        QTest::newRow("letter") << 279.4;
        QTest::newRow("a few lines a page") << 25.0;
        // At the 1200 dots per inch of a high-resolution PDF printer, 5 mm are about 236 dots,
        // fewer than the 400 taken off for margins.
        QTest::newRow("shorter than its margins") << 5.0;
    }
    void printedPagesFollowTheArithmetic() {
        QFETCH(double, pageHeightMm);
        const QString pdf = dir_.filePath(QStringLiteral("examen.pdf"));
        // The rows share one file name, so the previous row's pages are removed and cannot be
        // counted by mistake.
        QFile::remove(pdf);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(
            QPageSize(QSizeF(215.9, pageHeightMm), QPageSize::Millimeter, QString()));
        // With no margins set on the printer, its height is that of the whole page and the
        // expected count can be worked out from it.
        printer.setPageMargins(QMarginsF(0, 0, 0, 0));
        TFVerExamen viewer;
        int lines = 0;
        ShowExamOne(viewer, [&] {
            lines = viewer.ShownLines().size();
            QVERIFY(PrintExamLines(viewer.ShownLines(), printer));
        });
        // Measured for the printer, not the screen, so the line height is in the same units as the
        // page height.
        const int lineHeight = QFontMetrics(QApplication::font(), &printer).lineSpacing();
        // At least one line goes on a page, however short it is, or the division below would be by
        // zero or a negative number.
        const int perPage = std::max(1, (printer.height() - 400) / lineHeight);
        // Divides rounding up: 82 lines at 30 a page would give (82 + 29) / 30 = 3 pages, the last
        // one partly filled.
        QCOMPARE(PdfPages(pdf), (lines + perPage - 1) / perPage);
        if (pageHeightMm < 10) QCOMPARE(PdfPages(pdf), lines);
    }

    void printJobThatCannotStartTellsTheLearner() {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The output lies in a directory that does not exist, so the print job fails when it
        // starts and before a page is drawn.
        printer.setOutputFileName(dir_.filePath(QStringLiteral("no-existe/examen.pdf")));
        TFVerExamen viewer;
        ShowExamOne(viewer, [&] {
            ModalWatcher watcher;
            QVERIFY(!PrintExamLines(viewer.ShownLines(), printer));
            QCOMPARE(watcher.texts,
                     QStringList{QStringLiteral("No se ha podido iniciar la impresión")});
        });
    }

    void printingWithoutAPrinterTellsTheLearner() {
        // With a printer installed the button would go on to print, so the message can be tested
        // only on a machine without one.
        if (!QPrinterInfo::availablePrinters().isEmpty()) QSKIP("this machine has a printer");
        TFVerExamen viewer;
        ShowExamOne(viewer, [&] {
            ModalWatcher watcher;
            Child<QPushButton>(viewer, "BitBtnImprimir")->click();
            QCOMPARE(watcher.texts,
                     QStringList{QStringLiteral("No hay ninguna impresora instalada")});
        });
    }

    void printingWithoutItsModuleTellsTheLearnerAndKeepsTheViewer() {
        const QByteArray built = qgetenv("TECLEON_MODULES_DIR");
        // Points the program at a directory that these tests do not create, so the print module
        // cannot be found there.
        qputenv("TECLEON_MODULES_DIR", QFile::encodeName(dir_.filePath(QStringLiteral("vacia"))));
        // The guard puts the variable back whenever the function is left, also after a failed
        // check, so later code in this process finds its modules again.
        const auto restore = qScopeGuard([&] { qputenv("TECLEON_MODULES_DIR", built); });
        TFVerExamen viewer;
        ShowExamOne(viewer, [&] {
            ModalWatcher watcher;
            Child<QPushButton>(viewer, "BitBtnImprimir")->click();
            QCOMPARE(watcher.texts.size(), 1);
            // Runs of blanks and line feeds become single blanks, so the check does not depend on
            // how the message is wrapped.
            QCOMPARE(watcher.texts[0].simplified(),
                     QStringLiteral("No se puede usar la impresión de exámenes: no se encuentra "
                                    "el archivo tecleon_print.so. Vuelva a instalar Tecleon."));
            QVERIFY(viewer.isVisible());
        });
    }
};

// Supplies a main function that creates the application object before the tests run, which widgets
// need to exist first.
QTEST_MAIN(ExamWindowsTest)
#include "exam_windows_test.moc"
