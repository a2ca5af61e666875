// The texts a key changes, drawn a character at a time: they show what the whole text drawn at
// once shows; the typed strip grown key by key and the figures changed key by key show what one
// drawing of the last ones shows; a wrong key of an exam stands in red at its own place, and a
// new font redraws every character in the strip.
#include "typing_area.h"

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QPainter>
#include <QStaticText>
#include <QTest>
#include <string>

#include "cp1252.h"
#include "font_measurer.h"
#include "fonts.h"
#include "glyph_set.h"
#include "painted_image.h"
#include "results_panel.h"

namespace {

// The columns holding strongly red pixels.
std::pair<int, int> RedColumns(const QImage& image) {
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.red() > 160 && pixel.green() < 90 && pixel.blue() < 90) {
                if (first < 0) first = x;
                last = x;
                break;
            }
        }
    return {first, last};
}

// What the window's backing store holds once the pending repaints are done: only what the
// strip asked to repaint has been painted again.
QImage OnScreen(QWidget& window) {
    QApplication::processEvents();
    const QPaintDevice* device = window.backingStore()->paintDevice();
    if (device->devType() != QInternal::Image) return QImage();
    return static_cast<const QImage*>(device)
        ->convertToFormat(QImage::Format_RGB32)
        .copy(QRect(QPoint(0, 0), window.size() * window.devicePixelRatioF()));
}

QImage Shown(TypingArea& area) {
    area.repaint();
    return area.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class TypingAreaTest : public QObject {
    Q_OBJECT
  private slots:
    // The strip and the arrow stand where the typed text ends; measured a character at a time,
    // that end must be where measuring the whole text puts it, kerning included, even when other
    // texts are measured between two keys.
    void widthGrownCharByCharIsTheWholeTextsWidth_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("text");
        QTest::newRow("display font") << "Courier New" << true << "asdf ñlkj ÑANDÚ, ¿qué?";
        QTest::newRow("kerned pairs") << "Arial" << false << "AVATAR To Wa Ty LT yo";
        QTest::newRow("bold kerned") << "Arial" << true << "VAVA Tóxico «AW»";
    }
    void widthGrownCharByCharIsTheWholeTextsWidth() {
        QFETCH(QString, family);
        QFETCH(bool, bold);
        QFETCH(QString, text);
        QFont font(family);
        font.setPixelSize(37);
        font.setBold(bold);
        const FontMeasurer measurer(font);
        const QFontMetricsF whole(font);
        const std::string bytes = cp1252::FromQString(text);
        for (std::size_t n = 1; n <= bytes.size(); ++n) {
            const std::string prefix = bytes.substr(0, n);
            QCOMPARE(measurer.Advance(prefix), whole.horizontalAdvance(cp1252::ToQString(prefix)));
            if (n % 5 == 0) measurer.Width("otra línea");
        }
    }

    // The figures and the typed strip change on every key and are drawn from one laid-out text
    // per character; the pixels must be those of the text laid out whole, kerned pairs included.
    void textDrawnCharByCharShowsWhatTheWholeTextShows_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("text");
        QTest::newRow("figure") << "Arial" << 11 << false << "Aciertos: 1234";
        QTest::newRow("figure with accent") << "Arial" << 11 << false << "Línea: 17 de 20";
        QTest::newRow("kerned figure") << "Arial" << 11 << false << "Tiempo: 01:07:59";
        QTest::newRow("kerned pairs") << "Arial" << 37 << false << "AVATAR To Wa Ty LT yo";
        QTest::newRow("display font") << "Courier New" << 37 << true << "asdf ñlkj ÑANDÚ, ¿qué?";
    }
    void textDrawnCharByCharShowsWhatTheWholeTextShows() {
        QFETCH(QString, family);
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        QFETCH(QString, text);
        QFont font(family);
        font.setPixelSize(pixels);
        font.setBold(bold);
        auto painted = [&](auto draw) {
            return PaintedOnWhite(QSize(700, 2 * pixels), font, Qt::darkBlue, draw);
        };
        const QPointF origin(7, 3);
        const QImage whole = painted([&](QPainter& painter) {
            QStaticText laidOut(text);
            laidOut.prepare(QTransform(), font);
            painter.drawStaticText(origin, laidOut);
        });
        GlyphSet glyphs(font);
        std::vector<PlacedGlyph> row;
        glyphs.Lay("otra", row);  // a row laid out before is replaced, not added to
        glyphs.Lay(cp1252::FromQString(text), row);
        const QImage pieces = painted([&](QPainter& painter) {
            for (const PlacedGlyph& glyph : row)
                painter.drawStaticText(origin + QPointF(glyph.x, 0), *glyph.glyph);
        });
        QCOMPARE(row.size(), static_cast<std::size_t>(text.size()));
        QCOMPARE(pieces, whole);
    }

    void stripGrownKeyByKeyShowsWhatOneDrawingShows() {
        const std::string log = "bcbabnbcbimxbobn";  // "canci", a wrong "x", "on"
        TypingArea grown, whole;
        for (TypingArea* area : {&grown, &whole}) {
            area->resize(700, area->NeededHeight());
            area->show();
        }
        QVERIFY(QTest::qWaitForWindowExposed(&grown));
        for (std::size_t keys = 2; keys <= log.size(); keys += 2) {
            grown.SetTypedStrip(log.substr(0, keys));
            QApplication::processEvents();
        }
        whole.SetTypedStrip(log);
        QCOMPARE(grown.TypedText(), QStringLiteral("cancixon"));
        const QImage painted = OnScreen(grown);
        QVERIFY(!painted.isNull());
        QCOMPARE(painted, Shown(whole));
        QCOMPARE(painted, Shown(grown));
    }

    // A key repaints only from the first glyph of a figure that changed: digits that grow,
    // shrink, carry over or move a kerned pair must leave nothing of the figure before.
    void figuresChangedKeyByKeyShowWhatOneDrawingShows() {
        auto figures = [](std::string ppm, std::string hits, std::string errors, std::string time) {
            Figures f;
            f.ppm = "PPM: " + ppm;
            f.aciertos = "N\xBA de aciertos: " + hits;
            f.errores = "N\xBA de errores: " + errors;
            f.tiempo = "Tiempo: " + time;
            f.nota = "Nota: 71 (sobre 100)";
            f.linea = "L\xEDnea n\xBA 3 de 20";
            return f;
        };
        const Figures keys[] = {
            figures("0", "0 (0%)", "0 (0%)", "0 m. 59 sg."),
            figures("87", "9 (90%)", "1 (10%)", "1 m. 0 sg."),
            figures("104", "10 (91%)", "1 (9%)", "1 m. 1 sg."),
            figures("98", "11 (92%)", "1 (8%)", "1 m. 1 sg."),
            figures("7", "111 (100%)", "11 (9%)", "10 m. 11 sg."),
        };
        ResultsPanel changed, whole;
        for (ResultsPanel* panel : {&changed, &whole}) {
            panel->resize(ResultsPanel::kWidth, 260);
            panel->show();
        }
        QVERIFY(QTest::qWaitForWindowExposed(&changed));
        for (const Figures& key : keys) {
            changed.ShowFigures(key);
            QApplication::processEvents();
        }
        whole.ShowFigures(keys[std::size(keys) - 1]);
        const QImage painted = OnScreen(changed);
        QVERIFY(!painted.isNull());
        whole.repaint();
        QCOMPARE(painted, whole.grab().toImage().convertToFormat(QImage::Format_RGB32));
    }

    void wrongKeyIsRedAtItsOwnPlaceAndANewFontRedrawsIt() {
        TypingArea area;
        area.resize(700, area.NeededHeight());
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        area.SetTypedStrip("bbbb");
        QCOMPARE(RedColumns(Shown(area)).first, -1);
        area.SetTypedStrip("bbbbmx");
        const QFontMetrics metrics(area.DisplayFont());
        const auto [first, last] = RedColumns(Shown(area));
        const int xStart = TypingArea::kBorder + metrics.horizontalAdvance(QStringLiteral("bb"));
        QVERIFY2(
            first >= xStart - 2 && last <= xStart + metrics.horizontalAdvance(QLatin1Char('x')) + 2,
            qPrintable(QStringLiteral("red from %1 to %2").arg(first).arg(last)));

        QFont bigger = area.DisplayFont();
        bigger.setPixelSize(60);
        area.SetDisplayFont(bigger);
        area.resize(900, area.NeededHeight());
        const auto [bigFirst, bigLast] = RedColumns(Shown(area));
        QVERIFY(bigLast - bigFirst > last - first);
        QCOMPARE(area.TypedText(), QStringLiteral("bbx"));
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallDesignFonts();
    TypingAreaTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "typing_area_test.moc"
