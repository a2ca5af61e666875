/*
 * Shows an exam's original text, the typed text with its errors marked, and three figures, and
 * saves the typed text and figures as a web page. ShowExamResults fills the labels, sizes the two
 * scrolled ones and runs the dialog. The labels are also the store for saving: SavePageTo reads
 * the figures and the markup back from them, so they have to be filled first. The close picture
 * has two looks, switched by its own hover signal and by pointer moves over the strip around it.
 */
#include "tfresultadosexamen.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <algorithm>

#include "bevel.h"
#include "cp1252.h"
#include "exam_page.h"
#include "exam_speech.h"
#include "hand_cursor.h"
#include "message_box.h"
#include "save_text_file.h"
#include "svg_picture.h"
#include "tcoloredlabel.h"
#include "text_lines.h"

namespace {

// The window can't be resized and its parts have fixed places: the bottom strip starts at 296 and
// is 57 high, which ends at 353.
constexpr int kClientWidth = 583, kClientHeight = 353;
// In the strip's own coordinates. Both frames keep 8 pixels from the side: the right one ends at
// 384 + 177 = 561 of 569.
const QRect kShapeCara(8, 10, 177, 36), kShapeTema(384, 10, 177, 36);
// kImgCon is the look under the pointer, kImgSin the plain one.
const QString kImgCon = QStringLiteral(":/pictures/examen_cerrar_con.svg");
const QString kImgSin = QStringLiteral(":/pictures/examen_cerrar_sin.svg");

QFont FontPx(const char* family, int pixels) {
    QFont font(QString::fromUtf8(family));
    font.setPixelSize(pixels);
    return font;
}

// Starts from the widget's present palette so that the other colour roles stay as they are.
void SetColours(QWidget* widget, const QColor& text, const QColor& background) {
    QPalette colours = widget->palette();
    colours.setColor(QPalette::WindowText, text);
    colours.setColor(QPalette::Window, background);
    widget->setPalette(colours);
}

QLabel* TitleLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = FontPx("Arial", 24);
    font.setBold(true);
    font.setItalic(true);
    font.setUnderline(true);
    label->setFont(font);
    SetColours(label, QColor(0, 0, 128), Qt::transparent);
    return label;
}

// A black scroll box whose content takes its lime font and black background.
QScrollArea* TextBox(const QString& name, const QRect& geometry, QWidget* parent) {
    auto* box = new QScrollArea(parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    // The content keeps its own size, so the box scrolls when the content is larger; in return,
    // ShowExamResults has to size the labels itself.
    box->setWidgetResizable(false);
    box->setFont(FontPx("MS Sans Serif", 13));
    SetColours(box, Qt::green, Qt::black);
    // The viewport shows wherever the content is smaller than the box, so it needs the black fill
    // as well.
    box->viewport()->setAutoFillBackground(true);
    SetColours(box->viewport(), Qt::green, Qt::black);
    return box;
}

// Each '\r' becomes the '\n' at which a plain-text label breaks its lines: "ab\rcd" shows as two
// lines.
QString OriginalTextForLabel(const std::string& text) {
    QString shown = cp1252::ToQString(text);
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

// The black strip at the bottom: its bevel and the two rounded frames behind the figures.
// A pointer moving over it (or its labels) tells the window to show the close picture's
// plain look.
class PanelBotonStrip : public QWidget {
  public:
    PanelBotonStrip(QWidget* parent, std::function<void()> mouseMoved)
        : QWidget(parent), mouseMoved_(std::move(mouseMoved)) {
        // Without tracking, Qt sends move events only while a button is held down.
        setMouseTracking(true);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        DrawBevel(painter, rect(), QColor(128, 128, 128), Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::red, 2));
        painter.setBrush(Qt::black);
        // The pen is 2 wide and centred on the outline, so pulling the rectangle in by 1 keeps the
        // whole stroke inside the frame.
        for (const QRect& shape : {kShapeCara, kShapeTema})
            painter.drawRoundedRect(QRectF(shape).adjusted(1, 1, -1, -1), 8, 8);
    }
    void mouseMoveEvent(QMouseEvent*) override { mouseMoved_(); }

  private:
    std::function<void()> mouseMoved_;
};

constexpr int kFigurePixels = 12, kSmallestFigurePixels = 8;

// A long exam typed badly ("Nº de errores: 1234 (27%)") has figures longer than the frames were
// drawn for: the text gets smaller until it fits rather than losing its end.
void ShowFigure(QLabel* label, const QString& text) {
    // Starts again from 12 pixels each time, so a long figure shown earlier doesn't leave the next
    // one small. The label must already have its geometry, since its width is the limit. The
    // example above has 25 characters, and Courier New advances about 0.6 of its size: 180 pixels
    // at 12, 165 at 11 and 150 at 10, the first to fit in 163. At 8 the loop stops even if the
    // text is still too wide.
    QFont font = label->font();
    font.setPixelSize(kFigurePixels);
    while (font.pixelSize() > kSmallestFigurePixels &&
           QFontMetrics(font).horizontalAdvance(text) > label->contentsRect().width())
        font.setPixelSize(font.pixelSize() - 1);
    label->setFont(font);
    label->setText(text);
}

QLabel* FigureLabel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFont(FontPx("Courier New", kFigurePixels));
    SetColours(label, Qt::green, Qt::transparent);
    // Pointer moves over a figure go through to the strip, which would otherwise miss them and
    // leave the close picture in its hover look.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

}  // namespace

TFResultadosExamen::TFResultadosExamen(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("TFResultadosExamen"));
    setWindowTitle(QStringLiteral("Resultados del examen"));
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(kClientWidth, kClientHeight);

    Label1 = TitleLabel(QStringLiteral("Texto original"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(8, 2);

    SBACopiar = TextBox(QStringLiteral("SBACopiar"), QRect(8, 32, 569, 105), this);
    // Created without a parent because setWidget hands it to the scroll area, which then owns it.
    LabelACopiar = new QLabel;
    LabelACopiar->setObjectName(QStringLiteral("LabelACopiar"));
    // The text is shown literally; automatic detection could take one containing tags for rich
    // text.
    LabelACopiar->setTextFormat(Qt::PlainText);
    LabelACopiar->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabelACopiar->setAutoFillBackground(true);
    SBACopiar->setWidget(LabelACopiar);

    auto* row = new QWidget(this);
    row->setGeometry(8, 140, 569, 33);
    buttonRow_ = new QHBoxLayout(row);
    buttonRow_->setContentsMargins(0, 0, 0, 0);
    buttonRow_->setSpacing(8);
    Label2 = TitleLabel(QStringLiteral("Texto escrito"), row);
    Label2->setObjectName(QStringLiteral("Label2"));
    // With the spacing, 160 + 8 = 168, the save button starts 168 pixels into the row.
    Label2->setFixedWidth(168 - buttonRow_->spacing());
    Label2->setContentsMargins(0, 4, 0, 0);
    SBGuardar = new QToolButton(row);
    SBGuardar->setObjectName(QStringLiteral("SBGuardar"));
    SBGuardar->setText(QStringLiteral("Salvar resultados en disco"));
    SBGuardar->setToolTip(QStringLiteral("Guardar"));
    SBGuardar->setIcon(QIcon(RenderSvg(QStringLiteral(":/pictures/resultados_guardar.svg"))));
    SBGuardar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    SBGuardar->setAutoRaise(true);
    SBGuardar->setFixedSize(185, 33);
    buttonRow_->addWidget(Label2);
    buttonRow_->addWidget(SBGuardar);
    buttonRow_->addStretch(1);

    SBCopiado = TextBox(QStringLiteral("SBCopiado"), QRect(8, 176, 569, 105), this);
    coloredLabel_ = new TColoredLabel;
    coloredLabel_->setObjectName(QStringLiteral("ColoredLabel"));
    coloredLabel_->setAutoFillBackground(true);
    coloredLabel_->SetUnderlineWrongKeys(true);
    SBCopiado->setWidget(coloredLabel_);

    // The strip is a child of this window, so the captured this outlives it.
    PanelBoton = new PanelBotonStrip(this, [this] { ShowCloseLook(false); });
    PanelBoton->setObjectName(QStringLiteral("PanelBoton"));
    PanelBoton->setGeometry(8, 296, 569, 57);
    LabelPPM = FigureLabel(QStringLiteral("LabelPPM"), PanelBoton);
    // LabelPPM takes the upper half of the left frame, 15 pixels high from y 13, and LabelNErrores
    // the lower half, 16 high from y 27.
    LabelPPM->setGeometry(kShapeCara.adjusted(10, 3, -4, -kShapeCara.height() / 2));
    LabelNErrores = FigureLabel(QStringLiteral("LabelNErrores"), PanelBoton);
    LabelNErrores->setGeometry(kShapeCara.adjusted(10, kShapeCara.height() / 2 - 1, -4, -3));
    LabelNota = FigureLabel(QStringLiteral("LabelNota"), PanelBoton);
    LabelNota->setGeometry(kShapeTema.adjusted(4, 2, -4, -2));
    LabelNota->setAlignment(Qt::AlignCenter);
    Boton = new SvgPicture(PanelBoton);
    Boton->setObjectName(QStringLiteral("Boton"));
    Boton->SetPicture(kImgSin);
    Boton->move((PanelBoton->width() - Boton->width()) / 2,
                (PanelBoton->height() - Boton->height()) / 2);
    Boton->setCursor(HandCursor());

    connect(Boton, &SvgPicture::hovered, this, &TFResultadosExamen::ShowCloseLook);
    connect(Boton, &SvgPicture::clicked, this, &QDialog::accept);
    connect(SBGuardar, &QToolButton::clicked, this, &TFResultadosExamen::SBGuardarClick);
}

// The new button goes right after the save button and before the stretch, so it stays at the left.
// Each call adds one more. Whatever open captures must live as long as the window.
void TFResultadosExamen::OfferKeyErrors(const std::function<void()>& open) {
    auto* misErrores = new QToolButton(SBGuardar->parentWidget());
    misErrores->setObjectName(QStringLiteral("SBMisErrores"));
    misErrores->setText(QStringLiteral("Mis errores…"));
    misErrores->setCursor(SBGuardar->cursor());
    misErrores->setAutoRaise(true);
    misErrores->setFixedHeight(SBGuardar->height());
    buttonRow_->insertWidget(buttonRow_->indexOf(SBGuardar) + 1, misErrores);
    connect(misErrores, &QToolButton::clicked, this, open);
}

void TFResultadosExamen::ShowExamResults(const ExamResults& results) {
    LabelACopiar->setText(OriginalTextForLabel(results.originalText));
    // Must come before the width is read below, since it fits the label to its new text.
    LabelACopiar->adjustSize();
    coloredLabel_->setText(cp1252::ToQString(results.typedMarkup));
    coloredLabel_->SetSpokenText(
        cp1252::ToQString(SpokenExamComparison(results.originalText, results.typedMarkup)));
    // Wrong keys wider than the ones asked for wrap their line; the label grows to keep the last
    // lines in reach of the scroll bar.
    const int width = LabelACopiar->width();
    // The typed text gets the original's width, so both scroll sideways alike, and at least its
    // height. An original of 400 x 60 whose typed text needs 75 gives 400 x 75.
    coloredLabel_->resize(width,
                          std::max(LabelACopiar->height(), coloredLabel_->heightForWidth(width)));
    ShowFigure(LabelPPM, cp1252::ToQString(results.ppm));
    ShowFigure(LabelNErrores, cp1252::ToQString(results.errores));
    ShowFigure(LabelNota, cp1252::ToQString(results.nota));
    // A window shown again would otherwise open where the last exam was left scrolled.
    for (QScrollArea* box : {SBACopiar, SBCopiado}) {
        box->verticalScrollBar()->setValue(0);
        box->horizontalScrollBar()->setValue(0);
    }
    exec();
}

// Centres by the inner size, without the frame: on an available area of 1920 x 1040 at the origin,
// 959 - 291 and 519 - 176 put the window at (668, 343).
void TFResultadosExamen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    FormShow();
}

// Closing by a click leaves the picture in its hover look, so each showing starts by resetting it.
void TFResultadosExamen::FormShow() { ShowCloseLook(false); }

void TFResultadosExamen::ShowCloseLook(bool pointerOver) {
    const QString& look = pointerOver ? kImgCon : kImgSin;
    // Moves over the strip call this again and again; the comparison avoids setting the same
    // picture each time.
    if (Boton->Picture() != look) Boton->SetPicture(look);
}

void TFResultadosExamen::SBGuardarClick() {
    // As the extension may still change in SavePageTo, the dialog's overwrite question could be
    // about another name.
    const QString chosen = QFileDialog::getSaveFileName(
        this, QStringLiteral("Salvar resultados del examen en disco"), QString(),
        QStringLiteral("Página web (*.htm)"), nullptr, QFileDialog::DontConfirmOverwrite);
    if (chosen.isEmpty()) return;
    SavePageTo(chosen);
}

// ShowFigure shrinks the font and never cuts the text, so the labels still hold the full figures.
// coloredLabel_ gives back the markup, colour tags included, which BuildExamPage takes in
// Windows-1252.
bool TFResultadosExamen::SavePageTo(const QString& chosen) {
    const std::string page = BuildExamPage(
        {cp1252::FromQString(LabelPPM->text()), cp1252::FromQString(LabelNErrores->text()),
         cp1252::FromQString(LabelNota->text())},
        cp1252::FromQString(coloredLabel_->text()));
    const QByteArray chosenBytes = chosen.toUtf8();
    const std::string withHtm =
        ReplaceExtension(std::string_view(chosenBytes.constData(), chosenBytes.size()), ".htm");
    const QString path = QString::fromUtf8(withHtm.data(), static_cast<qsizetype>(withHtm.size()));
    QString reason;
    if (!SaveTextToFile(page, path, true, &reason)) {
        ShowMessageBox(CannotCreateFileMessage(path, reason), mkError);
        return false;
    }
    ShowMessageBox(QStringLiteral("Resultados del examen guardado en el archivo: \r\n") +
                       QFileInfo(path).fileName(),
                   mkInformation);
    return true;
}
