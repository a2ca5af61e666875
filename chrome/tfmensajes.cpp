/*
 * Shows a message box with its own blue frame, either as a notice with one OK picture or as a
 * question with three buttons. SetUpNotice() or SetUpQuestion() comes before showing: it wraps the
 * text into lines, puts them in the label and sizes the window around the measured result. Both
 * kinds of control exist from the constructor on, and question_ decides which is visible, how keys
 * are handled and what the layout is based on. The outcome is stored in tag_ before the dialog
 * closes.
 */
#include "tfmensajes.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <vector>

#include "bevel.h"
#include "hand_cursor.h"
#include "svg_picture.h"

namespace {

const QColor kNavy(0, 0, 128);
const QColor kBlue(0, 0, 255);

constexpr int kBorderWidth = 5;  // of the blue frame's middle band
constexpr int kFrame = 7;        // the whole blue frame: bevel, band, bevel
constexpr int kTextLeft = 68;
constexpr int kTextTop = 36;
constexpr QSize kOkReference(129, 49);
constexpr QSize kAnswerPanel(313, 37);
// 4 pixels larger than kOkReference on each side, 129 + 8 by 49 + 8; LayOut() offsets the frame by
// the same 4.
constexpr QSize kHoverFrame(137, 57);

// Ends of the graphemes of text, so that a word is never broken inside a character.
std::vector<int> GraphemeEnds(const QString& text) {
    // The ends are in UTF-16 units and rising, and the last is the text's length. A letter
    // followed by a combining accent gives a single end at 2.
    std::vector<int> ends;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    while (finder.toNextBoundary() > 0) ends.push_back(static_cast<int>(finder.position()));
    return ends;
}

// Appends the lines of one paragraph. Trailing spaces stay on the line they follow and may hang
// past width, since the measurement stops at the word's end. In a fixed-pitch font with room for 9
// characters, "uno dos tres" becomes "uno dos " and "tres".
void WrapParagraph(const QString& para, const QFontMetricsF& metrics, qreal width,
                   QStringList& lines) {
    if (para.isEmpty()) {
        lines << QString();
        return;
    }
    const int n = static_cast<int>(para.size());
    auto fits = [&](int from, int to) {
        return metrics.horizontalAdvance(para.mid(from, to - from)) <= width;
    };
    int start = 0;
    while (start < n) {
        // Whole words first: a word with the spaces after it, while the words alone still fit.
        int end = -1;
        int pos = start;
        while (pos < n) {
            int wordEnd = pos;
            while (wordEnd < n && para[wordEnd] != u' ') ++wordEnd;
            int spaceEnd = wordEnd;
            while (spaceEnd < n && para[spaceEnd] == u' ') ++spaceEnd;
            if (!fits(start, wordEnd)) break;
            end = spaceEnd;
            pos = spaceEnd;
        }
        if (end < 0) {
            // Not even the first word fits: as many of its characters as do, at least one.
            const QString rest = para.mid(start);
            const std::vector<int> ends = GraphemeEnds(rest);
            std::size_t lo = 0, hi = ends.size();  // ends[lo-1] is known to fit (or lo == 0)
            // Halves the range until lo counts the graphemes that fit. With 5 graphemes of which 3
            // fit, lo and hi go from 0, 5 to 3, 5, then 3, 4, then 3, 3, and ends[2] is the break.
            // This relies on a longer prefix being no narrower.
            while (lo < hi) {
                const std::size_t mid = (lo + hi) / 2;
                if (fits(start, start + ends[mid]))
                    lo = mid + 1;
                else
                    hi = mid;
            }
            // Taking one character even when none fits makes the outer loop advance at any width.
            end = start + (lo == 0 ? ends.front() : ends[lo - 1]);
        }
        lines << para.mid(start, end - start);
        start = end;
    }
}

}  // namespace

// Splits the text at CR, LF or a CR LF pair, then wraps each paragraph. One final empty line is
// dropped, so "a\r\n" gives a single line and an empty text gives none.
QStringList MessageDisplayLines(const QString& text, const QFontMetricsF& metrics, qreal width) {
    QStringList lines;
    const int n = static_cast<int>(text.size());
    int start = 0;
    // i reaches n on purpose: the end of the text closes the last paragraph, and the bounds tests
    // keep text[n] from being read.
    for (int i = 0; i <= n; ++i) {
        if (i < n && text[i] != u'\r' && text[i] != u'\n') continue;
        WrapParagraph(text.mid(start, i - start), metrics, width, lines);
        if (i + 1 < n && text[i] == u'\r' && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

// Used both to wrap the text and, through panelInterior_, for the label that shows it; with
// different fonts the breaks would not match the drawn widths.
QFont TFMensajes::BodyFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    return font;
}

QString TFMensajes::KindText(MessageKind kind) {
    switch (kind) {
        case mkWarning:
            return QStringLiteral("Aviso");
        case mkError:
            return QStringLiteral("Error");
        case mkInformation:
            return QStringLiteral("Información");
        case mkConfirmation:
            break;
    }
    return QStringLiteral("Confirmación");
}

static QString KindPicture(MessageKind kind) {
    switch (kind) {
        case mkWarning:
            return QStringLiteral(":/pictures/msg_warning.svg");
        case mkError:
            return QStringLiteral(":/pictures/msg_error.svg");
        case mkInformation:
            return QStringLiteral(":/pictures/msg_information.svg");
        case mkConfirmation:
            break;
    }
    return QStringLiteral(":/pictures/msg_confirmation.svg");
}

TFMensajes::TFMensajes(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("TFMensajes"));
    setWindowModality(Qt::ApplicationModal);
    resize(517, 301);

    panelInterior_ = new QWidget(this);
    panelInterior_->setObjectName(QStringLiteral("PanelInterior"));
    panelInterior_->setAutoFillBackground(true);
    QPalette palette = panelInterior_->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, kNavy);
    palette.setColor(QPalette::ButtonText, kNavy);
    panelInterior_->setPalette(palette);
    panelInterior_->setFont(BodyFont());
    panelInterior_->setGeometry(kFrame, kFrame, 517 - 2 * kFrame, 301 - 2 * kFrame);

    imagen_ = new SvgPicture(panelInterior_);
    imagen_->setObjectName(QStringLiteral("Imagen"));
    imagen_->setGeometry(16, 16, 41, 45);

    lblCaption_ = new QLabel(panelInterior_);
    lblCaption_->setObjectName(QStringLiteral("lblCaption"));
    lblCaption_->setTextFormat(Qt::PlainText);
    QFont captionFont(QStringLiteral("Courier New"));
    captionFont.setPixelSize(16);
    captionFont.setBold(true);
    captionFont.setUnderline(true);
    lblCaption_->setFont(captionFont);
    lblCaption_->move(220, 8);

    lblTexto_ = new QLabel(panelInterior_);
    lblTexto_->setObjectName(QStringLiteral("lblTexto"));
    lblTexto_->setTextFormat(Qt::PlainText);
    lblTexto_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblTexto_->move(kTextLeft, kTextTop);

    // Made before imgOK_, so it lies beneath the picture and shows as a rim around it.
    bordeOK_ = new QFrame(panelInterior_);
    bordeOK_->setObjectName(QStringLiteral("BordeOK"));
    bordeOK_->setFrameStyle(QFrame::Box | QFrame::Plain);
    bordeOK_->setLineWidth(1);
    QPalette framePalette = bordeOK_->palette();
    framePalette.setColor(QPalette::WindowText, kBlue);
    bordeOK_->setPalette(framePalette);
    bordeOK_->setGeometry(QRect(QPoint(184, 88), kHoverFrame));
    bordeOK_->hide();

    imgOK_ = new SvgPicture(panelInterior_);
    imgOK_->setObjectName(QStringLiteral("ImgOK"));
    imgOK_->SetPicture(QStringLiteral(":/pictures/aceptar.svg"));
    imgOK_->move(188, 92);
    imgOK_->setCursor(HandCursor());
    connect(imgOK_, &SvgPicture::clicked, this, [this] { ImgOKClick(); });
    connect(imgOK_, &SvgPicture::hovered, bordeOK_, &QWidget::setVisible);

    panelRespuesta_ = new QWidget(panelInterior_);
    panelRespuesta_->setObjectName(QStringLiteral("PanelRespuesta"));
    panelRespuesta_->setGeometry(QRect(QPoint(132, 40), kAnswerPanel));
    auto button = [this](const char* name, const QString& caption, int left) {
        auto* b = new QPushButton(caption, panelRespuesta_);
        b->setObjectName(QLatin1String(name));
        // Three buttons of 97 with gaps of 7 and 4 at each end fill kAnswerPanel: 4 + 97 + 7 + 97
        // + 7 + 97 + 4 = 313.
        b->setGeometry(left, 4, 97, 29);
        b->setCursor(HandCursor());
        b->setAutoDefault(true);
        return b;
    };
    btnYes_ = button("btnYes", QStringLiteral("&Si"), 4);
    btnNo_ = button("btnNo", QStringLiteral("&No"), 108);
    btnCancel_ = button("btnCancel", QStringLiteral("Cancelar"), 212);
    btnYes_->setDefault(true);
    connect(btnYes_, &QPushButton::clicked, this, [this] { Answer(caYes); });
    connect(btnNo_, &QPushButton::clicked, this, [this] { Answer(caNo); });
    connect(btnCancel_, &QPushButton::clicked, this, [this] { Answer(caCancel); });
}

void TFMensajes::SetUpNotice(const QString& text, MessageKind kind) { SetUp(text, kind, false); }

void TFMensajes::SetUpQuestion(const QString& text) { SetUp(text, mkConfirmation, true); }

void TFMensajes::SetUp(const QString& text, MessageKind kind, bool question) {
    // question_ is set first and LayOut() runs last, because LayOut() measures the label that
    // BuildBody() fills and picks its control by question_.
    question_ = question;
    panelRespuesta_->setVisible(question);
    imgOK_->setVisible(!question);
    imagen_->SetPicture(KindPicture(kind), false);
    setWindowTitle(KindText(kind));
    lblCaption_->setText(KindText(kind));
    BuildBody(text);
    LayOut();
}

void TFMensajes::BuildBody(const QString& text) {
    QString body;
    for (const QString& line :
         MessageDisplayLines(text, QFontMetricsF(BodyFont()), kMessageWrapWidth)) {
        // Each line is preceded by a line feed, so a non-empty text starts with an empty line: a
        // and b become "\na\nb".
        body += u'\n';
        body += line;
    }
    lblTexto_->setText(body);
}

void TFMensajes::LayOut() {
    // The text already has its line breaks, so it is measured without a wrap flag, in a rectangle
    // too large to limit it.
    const QFontMetrics metrics(lblTexto_->font());
    const QString body = lblTexto_->text();
    // An empty label still measures one blank line.
    const QSize textSize = body.isEmpty() ? QSize(0, metrics.height())
                                          : metrics
                                                .boundingRect(QRect(0, 0, 1 << 20, 1 << 20),
                                                              Qt::AlignLeft | Qt::AlignTop, body)
                                                .size();
    lblTexto_->resize(textSize);

    const QSize ref = question_ ? kAnswerPanel : kOkReference;
    // For a notice with a text of 200 by 39, the width is 200 + 10 + 136 = 346, refTop 36 + 39 +
    // 49 = 124, refLeft (346 - 129) / 2 = 108 and the height 124 + 49 + 10 + 36 = 219.
    const int clientWidth =
        std::max(textSize.width(), ref.width()) + 2 * kBorderWidth + 2 * kTextLeft;
    const int refTop = kTextTop + textSize.height() + ref.height();
    const int refLeft = (clientWidth - ref.width()) / 2;
    const int clientHeight = refTop + ref.height() + 2 * kBorderWidth + kTextTop;

    if (question_) {
        panelRespuesta_->move(refLeft, refTop);
    } else {
        imgOK_->move(refLeft, refTop);
        bordeOK_->move(refLeft - 4, refTop - 4);
    }
    lblCaption_->adjustSize();
    lblCaption_->move((clientWidth - lblCaption_->width()) / 2, lblCaption_->y());

    setFixedSize(clientWidth, clientHeight);
    panelInterior_->setGeometry(kFrame, kFrame, clientWidth - 2 * kFrame,
                                clientHeight - 2 * kFrame);
}

void TFMensajes::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A hover frame left over from the last time the box was open would show without the pointer
    // there.
    bordeOK_->hide();
    if (question_) btnYes_->setFocus();
    if (const QScreen* s = screen()) {
        const QRect area = s->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}

void TFMensajes::keyPressEvent(QKeyEvent* event) {
    // A question leaves its keys to QDialog, where Enter presses the default button and Esc
    // rejects.
    if (question_) {
        QDialog::keyPressEvent(event);
        return;
    }
    // A notice closes on any key that types a character, Enter, Esc and Space included.
    if (!event->text().isEmpty()) ImgOKClick();
}

void TFMensajes::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect all = rect();
    painter.fillRect(all, kBlue);
    // A raised outer bevel and a lowered inner one around the blue band.
    const QColor light(96, 96, 255), dark(0, 0, 128);
    DrawBevel(painter, all, light, dark);
    // 6 pixels in from each side is the row just outside panelInterior_, which starts at 7.
    DrawBevel(painter, all.adjusted(kFrame - 1, kFrame - 1, 1 - kFrame, 1 - kFrame), dark, light);
}

void TFMensajes::ImgOKClick() {
    tag_ = caCancel;
    reject();
}

void TFMensajes::Answer(ConfirmAnswer answer) {
    // Stored before done(), so code that runs when the dialog ends already finds the answer, which
    // is also the dialog's result code.
    tag_ = answer;
    done(answer);
}
