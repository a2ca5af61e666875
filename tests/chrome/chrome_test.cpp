/*
 * Tests the parts shared by the windows: message boxes, splash, tiled and rounded backgrounds,
 * sound cues and the helper that stops the lesson clock while a game is open. Layout tests set up
 * a box without running it and compare its geometry with sums built from the font's line height.
 * Tests of modal windows queue their action first, through OnNextModal() or a single-shot timer,
 * because the call that opens the window blocks until it closes. Results are carried out of those
 * actions in local variables and checked afterwards. Sound is checked on bytes and counters,
 * painting on the pixels of images in memory.
 */
#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QtEndian>
#include <functional>
#include <vector>

#include "cue_player.h"
#include "fonts.h"
#include "game_window.h"
#include "hand_cursor.h"
#include "message_box.h"
#include "rounded_panel.h"
#include "svg_picture.h"
#include "tfmensajes.h"
#include "tfsplash.h"
#include "tile_background.h"

namespace {

// Stands in for the real player, so the splash can be tested by how many cues it asks for and
// which.
class RecordingCues : public CuePlayer {
  public:
    void PlayCue(Cue cue) override { played.push_back(cue); }
    std::vector<Cue> played;
};

// Runs act on the next modal window as soon as it is up; whatever is still open afterwards is
// closed, so a failing test cannot hang.
void OnNextModal(std::function<void(QWidget*)> act) {
    // The caller is about to block in the box's own event loop, so a timer has to look for the box
    // from inside that loop.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isVisible()) return;
        poll->deleteLater();
        // The wait below and act itself process events; a timer still running would fire again and
        // act twice.
        poll->stop();
        // act may lead to the box being destroyed; the guard then turns null and the final check
        // does not touch it.
        QPointer<QWidget> guard(box);
        // Keys and focus need an active window. If it does not become active, the action still
        // runs after the warning.
        if (!QTest::qWaitForWindowActive(box)) qWarning("the box never became active");
        act(box);
        if (guard && guard->isVisible()) guard->close();
    });
    poll->start(5);
}

QLabel* Label(QWidget* box, const char* name) {
    return box->findChild<QLabel*>(QLatin1String(name));
}

// The first entry is the empty line that the box puts above its message.
QStringList LabelLines(QWidget* box) { return Label(box, "lblTexto")->text().split(u'\n'); }

// Measures in the message font with fractions of a pixel, so sums close to the wrap width are not
// rounded.
qreal TextWidth(const QString& line) {
    return QFontMetricsF(TFMensajes::BodyFont()).horizontalAdvance(line);
}

// Spaces left at a break do not count towards the width of the line.
QString WithoutTrailingSpaces(QString line) {
    while (line.endsWith(u' ')) line.chop(1);
    return line;
}

// A resource that cannot be opened gives an empty array, which ReadHeader() turns into a header of
// zeros.
QByteArray Resource(const char* path) {
    QFile file{QString::fromLatin1(path)};
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct WaveHeader {
    int channels = 0, bits = 0, rate = 0, samples = 0;
};

WaveHeader ReadHeader(const QByteArray& wave) {
    // The files the tool writes: a 44-byte header, "fmt " then "data".
    WaveHeader h;
    // Anything without data at byte 36 is returned as all zeros, so a format check on it fails
    // instead of reading wrong fields.
    if (wave.size() < 44 || !wave.startsWith("RIFF") || wave.mid(36, 4) != "data") return h;
    const char* p = wave.constData();
    // The fields are read at their fixed places in the header, as little-endian values whatever
    // the machine's own order.
    h.channels = qFromLittleEndian<quint16>(p + 22);
    h.rate = static_cast<int>(qFromLittleEndian<quint32>(p + 24));
    h.bits = qFromLittleEndian<quint16>(p + 34);
    // Bytes divided by 2, which counts samples for 16-bit mono: 2304 bytes are 1152 samples.
    h.samples = static_cast<int>(qFromLittleEndian<quint32>(p + 40)) / 2;
    return h;
}

// Builds a whole file in memory, so that a test can vary one property of the format and leave the
// rest consistent.
QByteArray MakeWave(int channels, int bits, int rate, const QByteArray& data) {
    QByteArray w("RIFF");
    auto u32 = [&w](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        w.append(b, 4);
    };
    auto u16 = [&w](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        w.append(b, 2);
    };
    // The size that follows RIFF leaves out the first 8 of the 44 header bytes: 8 bytes of data
    // give 44 here.
    u32(36 + data.size());
    w.append("WAVEfmt ");
    u32(16);
    // Format 1 is uncompressed PCM.
    u16(1);
    u16(channels);
    u32(rate);
    // Bytes per second, then bytes per sample frame: 16-bit mono at 22050 gives 44100 and 2.
    u32(rate * channels * bits / 8);
    u16(channels * bits / 8);
    u16(bits);
    w.append("data");
    u32(data.size());
    return w + data;
}

QByteArray Samples16(std::initializer_list<qint16> values) {
    QByteArray out;
    for (qint16 v : values) {
        char b[2];
        qToLittleEndian(v, b);
        out.append(b, 2);
    }
    return out;
}

}  // namespace

// ShowGameWindow() works on this clock; no time passes in it, so running shows exactly what was
// last asked of it.
class FakeClock : public LessonClock {
  public:
    void Start() override { running = true; }
    void Stop() override { running = false; }
    bool IsRunning() const override { return running; }
    bool running = false;
};

class ChromeTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();

    void emptyTextGivesTheMinimumBox_data();
    void emptyTextGivesTheMinimumBox();
    void bodyLinesFollowTheLineBreaks_data();
    void bodyLinesFollowTheLineBreaks();
    void longTextWrapsAtWordsAsLateAsItFits();
    void longWordIsBrokenInsideIt();
    void boxGrowsWithItsWidestLine();
    void headingAndPictureFollowTheKind_data();
    void headingAndPictureFollowTheKind();

    void noticeKeys_data();
    void noticeKeys();
    void questionAnswers_data();
    void questionAnswers();
    void noticeClosesOnTheOkPicture();
    void hoverFrameFollowsThePointer();

    void splashSlidesInWithSixCuesAndClosesOnTheSeventhStep();
    void splashClosesItselfWhenShownModally();

    void tilePlacesCoverTheSurface_data();
    void tilePlacesCoverTheSurface();
    void tilesAreCutAtTheEdgesAndAnEmptyPictureDrawsNothing();
    void marbleTileJoinsItselfOnEverySide();
    void roundedPanelPaintedInPiecesShowsWhatOneDrawingShows_data();
    void roundedPanelPaintedInPiecesShowsWhatOneDrawingShows();

    void gameWindowHoldsTheLessonClock_data();
    void gameWindowHoldsTheLessonClock();

    void cueFilesHaveTheirFormats();
    void decodingDoublesTheRateAndRefusesOtherFormats();
    void cuePlayerWithoutOutputReturnsAtOnce();
    void cuePlayerStaysSilentWhenSoundIsOff();
};

void ChromeTest::initTestCase() {
    // As the program's entry does.
    InstallDesignFonts();
}

void ChromeTest::emptyTextGivesTheMinimumBox_data() {
    QTest::addColumn<bool>("question");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<int>("referenceWidth");
    // Both widths are the reference plus 146 pixels of margin: 129 + 146 = 275 and 313 + 146 =
    // 459.
    QTest::newRow("notice") << false << 275 << "ImgOK" << 129;
    QTest::newRow("question") << true << 459 << "PanelRespuesta" << 313;
}

void ChromeTest::emptyTextGivesTheMinimumBox() {
    QFETCH(bool, question);
    QFETCH(int, width);
    QFETCH(QString, reference);
    QFETCH(int, referenceWidth);
    TFMensajes box;
    if (question)
        box.SetUpQuestion(QString());
    else
        box.SetUpNotice(QString(), mkInformation);
    QCOMPARE(box.width(), width);
    QLabel* text = Label(&box, "lblTexto");
    QCOMPARE(text->text(), QString());
    const int lineHeight = QFontMetrics(TFMensajes::BodyFont()).height();
    // An empty message still takes up one line.
    QCOMPARE(text->height(), lineHeight);
    // The reference sits one own height below the text and is centred in the client width.
    const int refHeight = question ? 37 : 49;
    QWidget* ref = box.findChild<QWidget*>(reference);
    // Half of the 146 pixels of margin, so 73 in both rows.
    QCOMPARE(ref->x(), (width - referenceWidth) / 2);
    QCOMPARE(ref->y(), 36 + lineHeight + refHeight);
    // Below the reference come 10 pixels and the bottom margin of 36. With a line height of 20, a
    // notice has its picture at 36 + 20 + 49 = 105 and is 105 + 49 + 10 + 36 = 200 high.
    QCOMPARE(box.height(), 36 + lineHeight + 2 * refHeight + 10 + 36);
}

// CR LF, a lone CR and a lone LF each count as one break, and a single break at the very end adds
// no line. The expected lists begin with the empty line above the message.
void ChromeTest::bodyLinesFollowTheLineBreaks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("CR LF, last one not counted")
        << "La resolución de la pantalla es demasiado baja.\r\nSe recomienda un resolución de "
           "1024x768\r\n"
        << QStringList{"", "La resolución de la pantalla es demasiado baja.",
                       "Se recomienda un resolución de 1024x768"};
    QTest::newRow("lone CR and lone LF")
        << "uno\rdos\ntres" << QStringList{"", "uno", "dos", "tres"};
    QTest::newRow("blank line kept") << "a\r\n\r\nb" << QStringList{"", "a", "", "b"};
    QTest::newRow("only the last empty line goes") << "a\r\n\r\n" << QStringList{"", "a", ""};
    QTest::newRow("single line") << "Mínimo 8 letras distintas, listillo..."
                                 << QStringList{"", "Mínimo 8 letras distintas, listillo..."};
}

void ChromeTest::bodyLinesFollowTheLineBreaks() {
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    TFMensajes box;
    box.SetUpNotice(text, mkWarning);
    QCOMPARE(LabelLines(&box), lines);
}

// Checks both sides of each break: the line fits, and it would no longer fit with the next word
// added. The spaces at a break may hang past the limit.
void ChromeTest::longTextWrapsAtWordsAsLateAsItFits() {
    const QString text = QStringLiteral(
        "Si no quieres jugar con todas las letras, tendrás que escribir las que quieres usar en la "
        "casilla de las letras, y después pulsar otra vez el botón de empezar para que el juego "
        "las "
        "tome en cuenta...");
    TFMensajes box;
    box.SetUpNotice(text, mkError);
    QStringList lines = LabelLines(&box);
    QCOMPARE(lines.takeFirst(), QString());
    // With three lines or more, at least two breaks are put to the test.
    QVERIFY(lines.size() >= 3);
    // Nothing lost or added: the spaces at each break stay at the end of its line.
    QCOMPARE(lines.join(QString()), text);
    for (int i = 0; i < lines.size(); ++i) {
        QVERIFY2(TextWidth(WithoutTrailingSpaces(lines[i])) <= kMessageWrapWidth,
                 qPrintable(lines[i]));
        // The spaces at a break stay behind, so a new line starts with a letter.
        QVERIFY(!lines[i].startsWith(u' '));
        if (i + 1 < lines.size()) {
            // The next word would not have fitted.
            const QString nextWord = lines[i + 1].section(u' ', 0, 0);
            QVERIFY2(TextWidth(lines[i] + nextWord) > kMessageWrapWidth, qPrintable(lines[i]));
        }
    }
}

// A word wider than the wrap width has no space to break at, so it is cut between characters, each
// piece as long as will fit.
void ChromeTest::longWordIsBrokenInsideIt() {
    const QString path = QStringLiteral(
        "/home/alumna/Documentos/resultados_de_los_examenes_del_curso_de_mecanografia/"
        "examen_numero_tres_con_el_texto_sobre_el_procedimiento_criminal.htm");
    TFMensajes box;
    box.SetUpNotice(QStringLiteral("Resultados del examen guardado en el archivo: \r\n") + path,
                    mkInformation);
    QStringList lines = LabelLines(&box);
    QVERIFY(lines.size() >= 4);  // the blank first line, the heading line and the pieces
    QCOMPARE(lines[1], QStringLiteral("Resultados del examen guardado en el archivo: "));
    // Skips the empty first line and the sentence before the path.
    const QStringList pieces = lines.mid(2);
    // The cut adds no hyphen and loses no character.
    QCOMPARE(pieces.join(QString()), path);
    for (int i = 0; i < pieces.size(); ++i) {
        QVERIFY(TextWidth(pieces[i]) <= kMessageWrapWidth);
        // Each piece takes as much of the name as fits.
        if (i + 1 < pieces.size())
            QVERIFY(TextWidth(pieces[i] + pieces[i + 1].left(1)) > kMessageWrapWidth);
    }
    // The margin stays at 146 pixels whatever the text: the box follows the label.
    QCOMPARE(Label(&box, "lblTexto")->width() + 146, box.width());
}

void ChromeTest::boxGrowsWithItsWidestLine() {
    // One line wider than the answer panel that still fits the wrap width, whatever the font.
    QString wide = QStringLiteral("Solo se puede guardar el avance");
    while (TextWidth(wide) <= 313) wide += QStringLiteral(" de");
    QVERIFY(TextWidth(wide) <= kMessageWrapWidth);
    TFMensajes box;
    // The short line comes first, so a box sized by its first line would be too narrow.
    box.SetUpQuestion(QStringLiteral("corta\r\n") + wide);
    QLabel* text = Label(&box, "lblTexto");
    const int lineHeight = QFontMetrics(TFMensajes::BodyFont()).height();
    QVERIFY(text->width() >= TextWidth(wide));
    QVERIFY(text->width() > 313);
    QCOMPARE(box.width(), text->width() + 146);
    // The rectangle only has to be large enough to hold the text; without a word-wrap flag the
    // lines break where the label's text already has its breaks.
    QCOMPARE(text->height(), QFontMetrics(TFMensajes::BodyFont())
                                 .boundingRect(QRect(0, 0, 4000, 4000), Qt::AlignLeft, text->text())
                                 .height());
    // Three lines: the empty one, the short one and the wide one.
    QVERIFY(text->height() >= 3 * lineHeight);
    QWidget* answers = box.findChild<QWidget*>(QStringLiteral("PanelRespuesta"));
    // The same layout as with an empty text: 36 pixels, the text, the panel's own height of 37,
    // then the panel, centred in the new width.
    QCOMPARE(answers->pos(), QPoint((box.width() - 313) / 2, 36 + text->height() + 37));
    QCOMPARE(box.height(), answers->y() + 37 + 10 + 36);
    QLabel* caption = Label(&box, "lblCaption");
    QCOMPARE(caption->x(), (box.width() - caption->width()) / 2);
}

void ChromeTest::headingAndPictureFollowTheKind_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("picture");
    QTest::newRow("warning") << int(mkWarning) << "Aviso"
                             << ":/pictures/msg_warning.svg";
    QTest::newRow("error") << int(mkError) << "Error"
                           << ":/pictures/msg_error.svg";
    QTest::newRow("information") << int(mkInformation) << "Información"
                                 << ":/pictures/msg_information.svg";
    // The confirmation kind goes through SetUpNotice() like the others, so heading and picture
    // depend on the kind and not on which set-up is used.
    QTest::newRow("confirmation") << int(mkConfirmation) << "Confirmación"
                                  << ":/pictures/msg_confirmation.svg";
}

void ChromeTest::headingAndPictureFollowTheKind() {
    QFETCH(int, kind);
    QFETCH(QString, heading);
    QFETCH(QString, picture);
    TFMensajes box;
    box.SetUpNotice(QStringLiteral("texto"), static_cast<MessageKind>(kind));
    QCOMPARE(Label(&box, "lblCaption")->text(), heading);
    QCOMPARE(box.windowTitle(), heading);
    auto* image = box.findChild<SvgPicture*>(QStringLiteral("Imagen"));
    QCOMPARE(image->Picture(), picture);
    // Goes beyond the name: the picture has a size of its own as well.
    QVERIFY(!image->PictureSize().isEmpty());
    QVERIFY(Label(&box, "lblCaption")->font().underline());
    auto* ok = box.findChild<SvgPicture*>(QStringLiteral("ImgOK"));
    QCOMPARE(ok->size(), QSize(127, 49));
    QVERIFY(ok->cursor() == HandCursor());
}

// Keys that give a character close a notice, Enter and Esc included; arrows, function keys and
// modifiers on their own do not.
void ChromeTest::noticeKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");
    QTest::newRow("a") << int(Qt::Key_A) << true;
    QTest::newRow("Enter") << int(Qt::Key_Return) << true;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << true;
    QTest::newRow("Space") << int(Qt::Key_Space) << true;
    QTest::newRow("arrow") << int(Qt::Key_Left) << false;
    QTest::newRow("F5") << int(Qt::Key_F5) << false;
    QTest::newRow("Shift") << int(Qt::Key_Shift) << false;
}

void ChromeTest::noticeKeys() {
    QFETCH(int, key);
    QFETCH(bool, closes);
    bool closedByKey = false;
    bool modal = false, onTop = false, frameless = false;
    OnNextModal([&](QWidget* box) {
        modal = box->windowModality() == Qt::ApplicationModal;
        onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        frameless = box->windowFlags().testFlag(Qt::FramelessWindowHint);
        // Sent to the native window rather than to a widget, so the key takes the usual route to
        // whatever has the focus.
        QTest::keyClick(box->windowHandle(), static_cast<Qt::Key>(key));
        QApplication::processEvents();
        // Has to be read here: once this function returns, OnNextModal() closes a box that is
        // still open, and the arrow row would look closed as well.
        closedByKey = !box->isVisible();
    });
    ShowMessageBox(QStringLiteral("Programa en PAUSA. Pulse \"Aceptar\" para continuar"),
                   mkWarning);
    QVERIFY(modal);
    QVERIFY(onTop);
    QVERIFY(frameless);
    QCOMPARE(closedByKey, closes);
}

void ChromeTest::questionAnswers_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("answer");
    QTest::newRow("Enter") << "Enter" << int(caYes);
    QTest::newRow("Esc") << "Esc" << int(caCancel);
    QTest::newRow("Alt+S") << "Alt+S" << int(caYes);
    QTest::newRow("Alt+N") << "Alt+N" << int(caNo);
    QTest::newRow("Si") << "btnYes" << int(caYes);
    QTest::newRow("No") << "btnNo" << int(caNo);
    QTest::newRow("Cancelar") << "btnCancel" << int(caCancel);
    // Closing the question without choosing counts as Cancelar, the same as Esc.
    QTest::newRow("closed otherwise") << "close" << int(caCancel);
    // A plain letter closes a notice but must leave a question open until it is answered.
    QTest::newRow("No, after a") << "a then btnNo" << int(caNo);
}

void ChromeTest::questionAnswers() {
    QFETCH(QString, how);
    QFETCH(int, answer);
    // Starts as true because only the row that types a letter first changes it.
    bool openAfterA = true;
    bool yesFocused = false;
    OnNextModal([&](QWidget* box) {
        QWindow* window = box->windowHandle();
        // Read before any key is sent. The focus on btnYes is part of what Enter relies on to
        // answer yes.
        yesFocused =
            QApplication::focusWidget() == box->findChild<QPushButton*>(QStringLiteral("btnYes"));
        if (how == "Enter") {
            QTest::keyClick(window, Qt::Key_Return);
        } else if (how == "Esc") {
            QTest::keyClick(window, Qt::Key_Escape);
        } else if (how == "Alt+S") {
            QTest::keyClick(window, Qt::Key_S, Qt::AltModifier);
        } else if (how == "Alt+N") {
            QTest::keyClick(window, Qt::Key_N, Qt::AltModifier);
        } else if (how == "close") {
            box->close();
        } else {
            if (how.startsWith(u'a')) {
                QTest::keyClick(window, Qt::Key_A);
                QApplication::processEvents();
                openAfterA = box->isVisible();
            }
            // Takes the last word of how: "a then btnNo" gives btnNo, and "btnYes" gives itself.
            auto* button = box->findChild<QPushButton*>(how.section(u' ', -1));
            // If this fails, only the lambda is left; OnNextModal() then closes the box and the
            // answer compared below is caCancel.
            QVERIFY(button->cursor() == HandCursor());
            QTest::mouseClick(button, Qt::LeftButton);
        }
        // A mnemonic presses its button visibly and clicks it a moment later.
        QTRY_VERIFY(!box->isVisible());
    });
    // Blocks until the queued action has closed the box, then returns the answer that goes with
    // the way it was closed.
    QCOMPARE(int(AskConfirmation(
                 QStringLiteral("No ha guardado el trabajo realizado. ¿Desea guardarlo ahora?"))),
             answer);
    QVERIFY(yesFocused);
    QVERIFY(openAfterA);
}

void ChromeTest::noticeClosesOnTheOkPicture() {
    bool closed = false;
    OnNextModal([&](QWidget* box) {
        QTest::mouseClick(box->findChild<SvgPicture*>(QStringLiteral("ImgOK")), Qt::LeftButton);
        // Read at once, before OnNextModal() closes whatever is left open.
        closed = !box->isVisible();
    });
    ShowMessageBox(QStringLiteral("Nombre de usuario que ya existe"), mkError);
    QVERIFY(closed);
}

void ChromeTest::hoverFrameFollowsThePointer() {
    TFMensajes box;
    box.SetUpNotice(QStringLiteral("Asigne un nombre o pulse Cancelar"), mkWarning);
    auto* ok = box.findChild<SvgPicture*>(QStringLiteral("ImgOK"));
    auto* frame = box.findChild<QFrame*>(QStringLiteral("BordeOK"));
    // The frame reaches 4 pixels past the picture on the left, top and bottom and 6 on the right:
    // 137 x 57 around a picture of 127 x 49.
    QCOMPARE(frame->geometry(), ok->geometry().adjusted(-4, -4, 6, 4));
    box.show();
    // Pointer moves need a window that is really on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QVERIFY(!frame->isVisible());

    QTest::mouseMove(ok, QPoint(60, 20));
    // Hover changes arrive through the event loop, so the check is repeated until it holds or
    // times out.
    QTRY_VERIFY(frame->isVisible());
    QTest::mouseMove(Label(&box, "lblTexto"), QPoint(2, 2));
    QTRY_VERIFY(!frame->isVisible());
    // On the very edge counts as outside.
    QTest::mouseMove(ok, QPoint(60, 20));
    QTRY_VERIFY(frame->isVisible());
    // x = 0 still belongs to the widget, so the frame must go by the pointer's position and not
    // wait for the pointer to leave.
    QTest::mouseMove(ok, QPoint(0, 20));
    QTRY_VERIFY(!frame->isVisible());
}

// Steps the splash by calling its timer method directly, without waiting out the 300 ms between
// steps. Six steps move the bar and play a cue; the seventh plays nothing, stops the timer and
// closes the window.
void ChromeTest::splashSlidesInWithSixCuesAndClosesOnTheSeventhStep() {
    RecordingCues cues;
    TFSplash splash(cues);
    QCOMPARE(splash.size(), QSize(635, 314));
    QVERIFY(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(splash.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(Label(&splash, "LabelVer")->text(), QStringLiteral("v6.6.3.1"));
    QCOMPARE(Label(&splash, "Label4")->text(), QStringLiteral("Portable"));
    QCOMPARE(splash.findChild<QWidget*>(QStringLiteral("PanelProgreso"))->width(), 593);
    QWidget* bar = splash.findChild<QWidget*>(QStringLiteral("ImgProgresoInt"));
    // 600 wide and placed at -600, so the bar begins entirely to the left of its panel.
    QCOMPARE(bar->geometry(), QRect(-600, 0, 600, 15));
    QVERIFY(splash.TimerBarra()->isActive());
    QCOMPARE(splash.TimerBarra()->interval(), 300);

    splash.show();
    for (int step = 1; step <= 6; ++step) {
        splash.TimerBarraTimer();
        // Each step moves it 98 pixels to the right, from -502 after the first to -12 after the
        // sixth.
        QCOMPARE(bar->x(), -600 + 98 * step);
        QCOMPARE(int(cues.played.size()), step);
        QVERIFY(splash.isVisible());
    }
    splash.TimerBarraTimer();
    QCOMPARE(int(cues.played.size()), 6);
    QVERIFY(!splash.isVisible());
    QVERIFY(!splash.TimerBarra()->isActive());
    for (Cue c : cues.played) QCOMPARE(c, Cue::Acierto);
}

// Runs the real timer: seven steps of 300 ms and no help from the test. It must end as Accepted,
// which tells it from the watchdog's reject.
void ChromeTest::splashClosesItselfWhenShownModally() {
    RecordingCues cues;
    TFSplash splash(cues);
    QTimer::singleShot(10000, &splash, &QDialog::reject);  // a watchdog, far beyond its 2.1 s
    QCOMPARE(splash.exec(), int(QDialog::Accepted));
    QCOMPARE(int(cues.played.size()), 6);
}

void ChromeTest::cueFilesHaveTheirFormats() {
    const WaveHeader acierto = ReadHeader(Resource(":/sounds/acierto.wav"));
    QCOMPARE(acierto.channels, 1);
    QCOMPARE(acierto.bits, 16);
    QCOMPARE(acierto.rate, 11025);
    // Samples at 11025 a second, so this cue lasts a little over a tenth of a second.
    QCOMPARE(acierto.samples, 1152);
    const WaveHeader fallo = ReadHeader(Resource(":/sounds/fallo.wav"));
    QCOMPARE(fallo.channels, 1);
    QCOMPARE(fallo.bits, 16);
    QCOMPARE(fallo.rate, 22050);
    QCOMPARE(fallo.samples, 1862);

    QtCuePlayer player;
    // The player holds both cues at 22050. The first file has half that rate, so its 1152 samples
    // become 2304, at 2 bytes each; the second keeps its 1862.
    QCOMPARE(player.Samples(Cue::Acierto).size(), 2 * 2 * 1152);
    QCOMPARE(player.Samples(Cue::Fallo).size(), 2 * 1862);
}

// Doubling puts the mean of two neighbours between them: 100 and 300 give 200, 300 and -1000 give
// -350. -1000 and 32767 give 15883, the half dropped. The last sample has no neighbour and is
// repeated.
void ChromeTest::decodingDoublesTheRateAndRefusesOtherFormats() {
    const QByteArray samples = Samples16({100, 300, -1000, 32767});
    QCOMPARE(DecodeCue(MakeWave(1, 16, 11025, samples), 22050),
             Samples16({100, 200, 300, -350, -1000, 15883, 32767, 32767}));
    // A file already at the wanted rate comes through unchanged.
    QCOMPARE(DecodeCue(MakeWave(1, 16, 22050, samples), 22050), samples);
    // Stereo, 8-bit samples and a rate that is neither the wanted one nor half of it are refused
    // with an empty result.
    QVERIFY(DecodeCue(MakeWave(2, 16, 22050, samples), 22050).isEmpty());
    QVERIFY(DecodeCue(MakeWave(1, 8, 22050, samples), 22050).isEmpty());
    QVERIFY(DecodeCue(MakeWave(1, 16, 44100, samples), 22050).isEmpty());
    // 44 bytes of header and 8 of data, cut to 50: the header promises two bytes more than there
    // are, and the cue is refused rather than shortened.
    QVERIFY(DecodeCue(MakeWave(1, 16, 22050, samples).left(50), 22050).isEmpty());
    QVERIFY(DecodeCue(QByteArray("not a wave file at all, just text"), 22050).isEmpty());
}

void ChromeTest::cuePlayerWithoutOutputReturnsAtOnce() {
    // Whether an output exists depends on the machine, so the test runs only where the environment
    // points the sound server at nothing.
    if (qEnvironmentVariable("PULSE_SERVER") != QLatin1String("unix:/nonexistent"))
        QSKIP("needs a machine without a sound server (ctest sets one up)");
    QtCuePlayer player;
    QVERIFY(!player.HasOutput());
    // Sound is still switched on, so the silence comes from the missing output.
    QVERIFY(player.SoundOn());
    for (int i = 0; i < 200; ++i) player.PlayCue(i % 2 ? Cue::Fallo : Cue::Acierto);
    QCOMPARE(player.CuesSent(), 0);
}

// Cues asked for while the sound is off are dropped, not kept for later: after switching back on,
// the count is 1 and not 3.
void ChromeTest::cuePlayerStaysSilentWhenSoundIsOff() {
    QtCuePlayer player;
    player.SetSoundOn(false);
    QVERIFY(!player.SoundOn());
    player.PlayCue(Cue::Acierto);
    player.PlayCue(Cue::Fallo);
    QCOMPARE(player.CuesSent(), 0);
    player.SetSoundOn(true);
    player.PlayCue(Cue::Fallo);
    // With no output on the machine, even a cue that is wanted is not sent.
    QCOMPARE(player.CuesSent(), player.HasOutput() ? 1 : 0);
}

void ChromeTest::gameWindowHoldsTheLessonClock_data() {
    QTest::addColumn<bool>("runningBefore");
    QTest::newRow("running clock runs again") << true;
    // This row keeps the helper from simply starting the clock at the end: it has to restore what
    // it found.
    QTest::newRow("stopped clock stays stopped") << false;
}

void ChromeTest::gameWindowHoldsTheLessonClock() {
    QFETCH(bool, runningBefore);
    FakeClock clock;
    clock.running = runningBefore;
    QWidget game;
    bool heldWhileOpen = true;
    bool modalWhileOpen = false;
    // Queued first because ShowGameWindow() blocks; it looks at the clock and the modal state from
    // inside that call, then closes the window so that the call can return.
    QTimer::singleShot(20, &game, [&] {
        heldWhileOpen = !clock.running;
        modalWhileOpen = QApplication::activeModalWidget() == &game;
        game.close();
    });
    ShowGameWindow(game, clock);
    QVERIFY(heldWhileOpen);
    QVERIFY(modalWhileOpen);
    QCOMPARE(clock.running, runningBefore);
    QVERIFY(!game.isVisible());
}

using Places = std::vector<QPoint>;
// A column of test data needs a type known to Qt's meta-type system, which this makes of the
// vector.
Q_DECLARE_METATYPE(Places)

void ChromeTest::tilePlacesCoverTheSurface_data() {
    QTest::addColumn<QSize>("surface");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<Places>("places");
    // Copies start at 0, 41 and 82 across and at 0 and 33 down. The order matters too: the lists
    // are compared element by element, row after row.
    QTest::newRow("six copies, the last column and row cut off")
        << QSize(100, 50) << QSize(41, 33)
        << Places{{0, 0}, {41, 0}, {82, 0}, {0, 33}, {41, 33}, {82, 33}};
    Places marble;
    // 597 pixels need five columns of 128 and 418 need four rows, which makes twenty places,
    // listed row by row.
    for (int y : {0, 128, 256, 384})
        for (int x : {0, 128, 256, 384, 512}) marble.emplace_back(x, y);
    QTest::newRow("twenty marbles behind the rain") << QSize(597, 418) << QSize(128, 128) << marble;
    QTest::newRow("a surface smaller than one copy")
        << QSize(20, 10) << QSize(128, 128) << Places{{0, 0}};
    // A default QSize has sides of -1. It must give no places, since stepping by such a size would
    // not advance across the surface.
    QTest::newRow("an empty picture") << QSize(100, 50) << QSize() << Places{};
    QTest::newRow("an empty surface") << QSize(0, 0) << QSize(41, 33) << Places{};
}

void ChromeTest::tilePlacesCoverTheSurface() {
    QFETCH(QSize, surface);
    QFETCH(QSize, picture);
    QFETCH(Places, places);
    QCOMPARE(TilePlaces(surface, picture), places);
}

void ChromeTest::tilesAreCutAtTheEdgesAndAnEmptyPictureDrawsNothing() {
    QImage tile(41, 33, QImage::Format_RGB32);
    tile.fill(Qt::white);
    // One red pixel in the corner of a white tile marks where each copy starts.
    tile.setPixel(0, 0, qRgb(255, 0, 0));
    QImage surface(100, 50, QImage::Format_RGB32);
    surface.fill(Qt::blue);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // pixels are read.
        QPainter painter(&surface);
        TileBackground(painter, surface.size(), QPixmap::fromImage(tile));
    }
    for (QPoint corner : {QPoint(0, 0), QPoint(41, 0), QPoint(82, 0), QPoint(82, 33)})
        QCOMPARE(surface.pixel(corner), qRgb(255, 0, 0));
    // The last pixel lies in the copy cut off on both sides: it is covered, and nothing was drawn
    // outside the surface.
    QCOMPARE(surface.pixel(99, 49), qRgb(255, 255, 255));
    QCOMPARE(surface.pixel(1, 1), qRgb(255, 255, 255));

    // Back to blue, so that tiles from the first drawing cannot be taken for the result of the
    // second.
    surface.fill(Qt::blue);
    {
        QPainter painter(&surface);
        TileBackground(painter, surface.size(), QPixmap());
    }
    QCOMPARE(surface.pixel(0, 0), QColor(Qt::blue).rgb());
    QCOMPARE(surface.pixel(99, 49), QColor(Qt::blue).rgb());
}

void ChromeTest::marbleTileJoinsItselfOnEverySide() {
    const QImage& marble = MarbleTile();
    QCOMPARE(marble.size(), QSize(128, 128));
    // The step across a seam is no larger than a step between neighbours inside the tile.
    auto step = [&](QPoint a, QPoint b) {
        // The difference in grey level between two pixels, without its sign.
        return std::abs(qGray(marble.pixel(a)) - qGray(marble.pixel(b)));
    };
    int seam = 0, inside = 0;
    for (int i = 0; i < 128; ++i) {
        // Adds up the steps from the right column to the left and from the bottom row to the top,
        // which are neighbours once the tile is repeated. The next line does the same for the
        // middle of the tile, as a measure of its normal variation.
        seam += step({127, i}, {0, i}) + step({i, 127}, {i, 0});
        inside += step({63, i}, {64, i}) + step({i, 63}, {i, 64});
    }
    // Each sum has 256 steps, so the limit is twice the inner variation plus one grey level a
    // step; that keeps a very smooth middle from failing the test.
    QVERIFY2(seam <= 2 * inside + 256,
             qPrintable(QStringLiteral("seam %1, inside %2").arg(seam).arg(inside)));
    // Start at the opposite ends of the range, so the first pixel read replaces both.
    int darkest = 255, lightest = 0;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            darkest = std::min(darkest, qGray(marble.pixel(x, y)));
            lightest = std::max(lightest, qGray(marble.pixel(x, y)));
        }
    QVERIFY(lightest - darkest > 20);  // veins, not a flat colour
}

// A key repaints the typing area and the results box a few small rectangles at a time: pieces
// inside the box are filled flat, the others get the outline, and together they must show what
// one drawing of the whole box shows.
void ChromeTest::roundedPanelPaintedInPiecesShowsWhatOneDrawingShows_data() {
    // Thin rows and columns cut along the straight edges, and the small sizes split the round
    // corners; the pieces at the right and bottom may hang over the image.
    QTest::addColumn<QSize>("piece");
    QTest::newRow("small pieces") << QSize(7, 5);
    QTest::newRow("rows") << QSize(200, 3);
    QTest::newRow("columns") << QSize(4, 120);
    QTest::newRow("corner-sized") << QSize(13, 11);
}

void ChromeTest::roundedPanelPaintedInPiecesShowsWhatOneDrawingShows() {
    QFETCH(QSize, piece);
    // The half-pixel offset centres a one-pixel outline on whole pixels: a line at 10.5 covers
    // pixel 10.
    const RoundedPanel panel{QRectF(10.5, 10.5, 149, 99), 10, QColor(239, 235, 222),
                             QColor(0, 97, 156), QPen(QColor(0, 0, 128))};
    const QSize size(170, 120);
    QImage whole(size, QImage::Format_RGB32), pieces(size, QImage::Format_RGB32);
    {
        QPainter painter(&whole);
        panel.Paint(painter, QRegion(whole.rect()));
    }
    // Magenta is not among the panel's colours, so a pixel that no piece painted would show up in
    // the comparison.
    pieces.fill(Qt::magenta);
    for (int y = 0; y < size.height(); y += piece.height())
        for (int x = 0; x < size.width(); x += piece.width()) {
            // A new painter for each piece, so nothing set for one piece carries over to the next.
            QPainter painter(&pieces);
            panel.Paint(painter, QRegion(QRect(QPoint(x, y), piece)));
        }
    // A dirty region of several rectangles, one of them across the edge.
    {
        // This goes over pixels that are already painted. The rectangle starting at x = 5 crosses
        // the left edge at 10.5 and the other two lie inside the box, so both ways of filling meet
        // in one call.
        QPainter painter(&pieces);
        panel.Paint(painter, QRegion(40, 40, 30, 20) | QRegion(5, 50, 20, 10) |
                                 QRegion(100, 60, 10, 10));
    }
    // Equality here means the same pixels, down to the shading of the edges.
    QCOMPARE(pieces, whole);
}

QTEST_MAIN(ChromeTest)
#include "chrome_test.moc"
