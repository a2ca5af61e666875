/*
 * Builds the about window from fixed pixel positions and runs its typing animation. The
 * constructor lays out the title bar, the two address lines, the lower boxes and the engraved
 * bottom strip as child widgets, which Qt deletes with the window. When the program shows the
 * window, showEvent centres it and FormActivate resets the state and starts a single-shot timer.
 * Each AnimationStep then types one letter into label2_ and starts the timer again, until the last
 * step opens the home page. While animating_ is set, reject only records the request in
 * closeRequested_, and that last step carries it out.
 */
#include "tfacercahttp.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QShowEvent>
#include <QTimer>
#include <functional>

#include "hand_cursor.h"
#include "settings.h"
#include "svg_picture.h"
#include "web_links.h"
#include "window_opening.h"

namespace {

const QColor kNavy(0, 0, 128);
const QColor kTitleBlue(0, 97, 156);
const QColor kBackground(239, 235, 222);
const QColor kEngravedGrey(128, 128, 128);

// Sizes are in pixels, not points, so that the text keeps its proportion to the fixed pixel
// layout.
QFont Font(const char* family, int pixels, bool bold, bool italic) {
    QFont font{QString::fromLatin1(family)};
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont ArialBlack(int pixels) {
    QFont font = Font("Arial Black", pixels, false, true);
    // This has to follow Font(), whose setBold(false) sets the weight back to normal.
    font.setWeight(QFont::Black);
    return font;
}

// A rounded box: the dark-blue shapes of the chrome, or the white frame of the typing lines.
class RoundedShape : public QWidget {
  public:
    RoundedShape(QWidget* parent, QColor fill, int outlineWidth, qreal radius)
        : QWidget(parent), fill_(fill), outlineWidth_(outlineWidth), radius_(radius) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The pen is centred on the path, so the box is inset by half the outline to keep the
        // whole stroke within the widget: with a width of 2 the path runs 1 pixel in and the
        // stroke covers pixels 0 to 2.
        const qreal inset = outlineWidth_ / 2.0;
        QPainterPath box;
        box.addRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), radius_, radius_);
        painter.fillPath(box, fill_);
        painter.setPen(QPen(kNavy, outlineWidth_));
        painter.drawPath(box);
    }

  private:
    QColor fill_;
    int outlineWidth_;
    qreal radius_;
};

// A label that runs onClick when it is clicked.
class LinkLabel : public QLabel {
  public:
    LinkLabel(const QString& text, QWidget* parent, std::function<void()> onClick)
        : QLabel(text, parent), onClick_(std::move(onClick)) {
        setTextFormat(Qt::PlainText);
        setCursor(HandCursor());
    }

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // A release outside the label cancels the click, so the user can press, drag off and let
        // go without opening anything.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            onClick_();
    }

  private:
    std::function<void()> onClick_;
};

// A text drawn white and, 2 pixels right and 1 lower, grey: the engraved look of the bottom
// strip. A clickable pair swaps its two colours while it is held (hold) or at each press.
class EngravedPair : public QWidget {
  public:
    // Hold swaps the colours back on release; Toggle leaves them swapped until the next press.
    // None ignores the mouse, and is the only mode that may go without an onClick.
    enum class Press { None, Hold, Toggle };

    EngravedPair(const QString& text, QWidget* parent, Press press = Press::None,
                 std::function<void()> onClick = {})
        : QWidget(parent), text_(text), press_(press), onClick_(std::move(onClick)) {
        setFont(Font("MS Sans Serif", 11, false, false));
        // The extra 2 pixels hold the shifted copy: a text 100 wide gives a widget of 102 x 14,
        // where the white copy uses 100 x 13 and the grey one ends exactly at the right and bottom
        // edges.
        resize(QFontMetrics(font()).horizontalAdvance(text_) + 2, 14);
        if (press_ != Press::None) setCursor(HandCursor());
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRect where(0, 0, width() - 2, height() - 1);
        painter.setPen(swapped_ ? kEngravedGrey : Qt::white);
        painter.drawText(where, Qt::AlignLeft | Qt::AlignVCenter, text_);
        // The shifted copy is drawn second and so lies on top where the two overlap, whichever
        // colour it has.
        painter.setPen(swapped_ ? Qt::white : kEngravedGrey);
        painter.drawText(where.translated(2, 1), Qt::AlignLeft | Qt::AlignVCenter, text_);
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (press_ == Press::None || event->button() != Qt::LeftButton) return;
        swapped_ = !swapped_;
        update();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (press_ == Press::None || event->button() != Qt::LeftButton) return;
        if (press_ == Press::Hold) {
            // Done before the position is tested, so that a release outside the widget still
            // restores the colours although it does not count as a click.
            swapped_ = false;
            update();
        }
        if (rect().contains(event->position().toPoint())) onClick_();
    }

  private:
    QString text_;
    Press press_;
    std::function<void()> onClick_;
    bool swapped_ = false;
};

// Places a picture stretched to the given rectangle. The parent owns it; with link set, it shows
// the hand and opens the home page when clicked.
SvgPicture* Picture(QWidget* parent, const char* name, const char* path, QRect where, bool link) {
    auto* picture = new SvgPicture(parent);
    picture->setObjectName(QString::fromLatin1(name));
    // No automatic size: the rectangle given below decides, and SetStretch makes the picture fill
    // it.
    picture->SetPicture(QString::fromLatin1(path), false);
    picture->SetStretch(true);
    picture->setGeometry(where);
    if (link) {
        picture->setCursor(HandCursor());
        QObject::connect(picture, &SvgPicture::clicked, picture, &OpenHomePage);
    }
    return picture;
}

QLabel* WhiteLabel(const QString& text, QWidget* parent, const char* name, const QFont& font) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    // Comes after the font is set, because callers align the label by the width and height it gets
    // here.
    label->adjustSize();
    return label;
}

QString Message() {
    return QStringLiteral(
               "Este programa es de distribución gratuita.\r\n\r\nSi tienes alguna sugerencia o "
               "comentario sobre\r\nalguna característica que te gustaría encontrar en\r\neste "
               "curso de mecanografía,\r\npuedes escribirme a ") +
           QString::fromUtf8(ContactEmailAddress) +
           QStringLiteral(
               "\r\nIntentaré seguir mejorandolo con vuestras ideas\r\n\r\n\r\nPuedes encontrar "
               "otros programas gratis en mi página web....");
}

constexpr int kArrowWidth = 16, kArrowHeight = 12;

}  // namespace

TFAcercahttp::TFAcercahttp(CuePlayer& cues, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), cues_(cues) {
    setObjectName(QStringLiteral("TFAcercahttp"));
    setWindowTitle(QStringLiteral("Acerca de..."));
    // Fixed before any child is placed, since the bottom strip is positioned from width() and
    // height().
    setFixedSize(745, 392);
    QPalette background = palette();
    background.setColor(QPalette::Window, kBackground);
    setPalette(background);
    setAutoFillBackground(true);
    const QString home = QString::fromUtf8(HomePageAddress);

    auto* title = new RoundedShape(this, kTitleBlue, 2, 10);
    title->setObjectName(QStringLiteral("ShapeTitulo"));
    title->setGeometry(8, 10, 729, 57);
    Picture(title, "Image1", ":/pictures/logo.svg", {10, 12, 32, 32}, true)->setToolTip(home);
    auto* label3 = new LinkLabel(QStringLiteral("Tecleon"), title, &OpenHomePage);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setFont(ArialBlack(32));
    QPalette white = label3->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    label3->setPalette(white);
    label3->adjustSize();
    label3->move(50, (title->height() - label3->height()) / 2);
    QLabel* labelVer2 = WhiteLabel(QString::fromUtf8(ProgramVersion), title, "LabelVer2",
                                   Font("Courier New", 19, true, true));
    // Placed from the right edge of label3, so label3 must already have its font, size and
    // position.
    labelVer2->move(label3->geometry().right() + 14, 24);
    QLabel* labelWeb = WhiteLabel(QString::fromUtf8(AuthorLine), title, "LabelWeb",
                                  Font("Arial", 13, true, false));
    // The title bar's right side is laid out from right to left: the author line ends 16 pixels
    // before the edge, and "Autor:" then ends 6 pixels before the author line.
    labelWeb->move(title->width() - 16 - labelWeb->width(), 8);
    QLabel* labelPWeb =
        WhiteLabel(QStringLiteral("Autor:"), title, "LabelPWeb", Font("Arial", 13, false, false));
    labelPWeb->move(labelWeb->x() - 6 - labelPWeb->width(), 8);

    auto* panelLineas = new QWidget(this);
    panelLineas->setObjectName(QStringLiteral("PanelLineas"));
    panelLineas->setGeometry(0, 72, 745, 137);
    auto* shape1 = new RoundedShape(panelLineas, Qt::white, 2, 12);
    shape1->setObjectName(QStringLiteral("Shape1"));
    shape1->setGeometry(8, 8, 729, 121);
    const QFont lineFont = Font("Courier New", 37, true, false);
    const int lineHeight = QFontMetrics(lineFont).height();
    // The animation reads the address back from this label, so its text is both what is shown and
    // what gets typed.
    label1_ = new LinkLabel(home, shape1, &OpenHomePage);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setFont(lineFont);
    QPalette navy = label1_->palette();
    navy.setColor(QPalette::WindowText, kNavy);
    label1_->setPalette(navy);
    label1_->setGeometry(16, 8, QFontMetrics(lineFont).horizontalAdvance(home), lineHeight);
    // Starts empty and with no width; ShowTyped widens it letter by letter. It shares label1_'s x
    // and font, so each typed letter stands below its counterpart.
    label2_ = new LinkLabel(QString(), shape1, &OpenHomePage);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setFont(lineFont);
    label2_->setPalette(navy);
    // Leaves room for the arrow between the two lines. With a line height of 42, label1_ covers y
    // 8 to 49, the arrow 48 to 59, and label2_ starts at 49 + 1 + 12 + 2 = 64.
    label2_->setGeometry(16, label1_->geometry().bottom() + 1 + kArrowHeight + 2, 0, lineHeight);
    auto* arrow = Picture(shape1, "ImgFlecha", ":/pictures/flecha.svg",
                          {16, label1_->geometry().bottom() - 1, kArrowWidth, kArrowHeight}, false);
    arrow->setToolTip(QStringLiteral("Pulse para eliminar"));
    imgFlecha_ = arrow;

    auto* results = new RoundedShape(this, kTitleBlue, 1, 10);
    results->setObjectName(QStringLiteral("ShapeResultados"));
    results->setGeometry(8, 216, 153, 153);
    QLabel* label4 = WhiteLabel(QStringLiteral("Freeware"), results, "Label4",
                                Font("Courier New", 19, true, true));
    label4->move((results->width() - label4->width()) / 2, 10);
    Picture(results, "Image2", ":/pictures/acerca_freeware.svg", {28, 44, 96, 96}, true);

    auto* explica = new RoundedShape(this, kTitleBlue, 1, 10);
    explica->setObjectName(QStringLiteral("ShapeExplica"));
    explica->setGeometry(176, 216, 561, 153);
    Picture(explica, "ImageLogoFondo", ":/pictures/logo_fondo.svg", {300, 27, 100, 100}, true);
    Picture(explica, "Image3", ":/pictures/acerca_web.svg", {438, 26, 104, 100}, true);
    QString message = Message();
    // The label gets plain line feeds, so no carriage returns are left in the text it draws and
    // measures.
    message.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QLabel* labelMensaje =
        WhiteLabel(message, explica, "LabelMensaje", Font("MS Sans Serif", 11, false, false));
    labelMensaje->move(14, (explica->height() - labelMensaje->height()) / 2);

    auto* inferior = new QWidget(this);
    inferior->setObjectName(QStringLiteral("PanelInferior"));
    inferior->setGeometry(0, height() - 14, width(), 14);
    auto* author = new EngravedPair(QString::fromUtf8(AuthorLine), inferior);
    author->setObjectName(QStringLiteral("Label12"));
    author->move(8, 0);
    auto* mail = new EngravedPair(QString::fromUtf8(ContactEmailAddress), inferior,
                                  EngravedPair::Press::Toggle, &OpenMailTo);
    mail->setObjectName(QStringLiteral("LabelCorreo1"));
    mail->move((inferior->width() - mail->width()) / 2, 0);
    auto* web = new EngravedPair(home, inferior, EngravedPair::Press::Hold, &OpenHomePage);
    web->setObjectName(QStringLiteral("LabelWeb1"));
    web->move(inferior->width() - web->width() - 20, 0);

    step_ = new QTimer(this);
    // Single shot, so each step decides whether another follows and how long to wait for it.
    step_->setSingleShot(true);
    connect(step_, &QTimer::timeout, this, &TFAcercahttp::AnimationStep);
}

// The new pauses count from the next start of the timer; a wait already under way keeps its
// length.
void TFAcercahttp::SetStepIntervals(int firstMs, int letterMs) {
    firstMs_ = firstMs;
    letterMs_ = letterMs;
}

void TFAcercahttp::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A show that comes from the window system, such as a restore after minimising, returns false
    // here and so does not type the address again.
    if (CentreOnOpening(*this, *event)) FormActivate();
}

void TFAcercahttp::FormActivate() {
    // A second opening during the animation must not reset typed_ halfway through.
    if (animating_) return;
    animating_ = true;
    closeRequested_ = false;
    typed_ = 0;
    ShowTyped(QString());
    step_->start(firstMs_);
}

// Shows the given part of the address and puts the arrow just after it. The label is in no layout,
// so its width has to be set by hand or the new letters would be cut off.
void TFAcercahttp::ShowTyped(const QString& text) {
    label2_->setText(text);
    label2_->resize(QFontMetrics(label2_->font()).horizontalAdvance(text), label2_->height());
    imgFlecha_->move(label2_->x() + label2_->width(), imgFlecha_->y());
}

// An address of n letters takes n typing steps and one closing step. With 20 letters and the
// default pauses, the closing step comes after 20 + 20 * 130 = 2620 ms.
void TFAcercahttp::AnimationStep() {
    if (!animating_) return;
    const QString address = label1_->text();
    if (typed_ < address.size()) {
        cues_.PlayCue(Cue::Acierto);
        ShowTyped(address.left(++typed_));
        step_->start(letterMs_);
        return;
    }
    // Matters when the step is called directly rather than by the timer: a shot still pending is
    // dropped.
    step_->stop();
    const int lastWidth =
        typed_ > 0 ? QFontMetrics(label2_->font()).horizontalAdvance(address.at(typed_ - 1)) : 0;
    // Moves the arrow's left edge back to the middle of the last letter: with ten letters of 22
    // pixels it goes from 16 + 220 = 236 to 225.
    imgFlecha_->move(label2_->x() + label2_->width() - lastWidth / 2, imgFlecha_->y());
    // Cleared before the page is opened, so that from here on a request to close takes effect at
    // once.
    animating_ = false;
    OpenHomePage();
    // Calls the base class directly to carry out the close that was put off. The home page has
    // been opened by then, even if the user asked to close early.
    if (closeRequested_) QDialog::reject();
}

// QDialog sends both the Escape key and the window's close button through reject, so this one
// check covers them.
void TFAcercahttp::reject() {
    if (animating_)
        closeRequested_ = true;
    else
        QDialog::reject();
}
