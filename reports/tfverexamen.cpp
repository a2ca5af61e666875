/*
 * Shows an exam text in a read-only, wrapping box and lets the user save or print it. Two forms of
 * the text are kept apart: text_ holds the stored bytes and is what gets saved, while ShownLines
 * reads the lines as the box wraps them and feeds both the counts and the printer. ShowExamText
 * sets both forms before exec(), so it has to come before any save. The counts are made in
 * showEvent, because the wrapping depends on the width the box has once laid out.
 */
#include "tfverexamen.h"

#include <QBoxLayout>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextLayout>

#include "cp1252.h"
#include "exam_printing.h"
#include "exam_text.h"
#include "message_box.h"
#include "save_text_file.h"
#include "svg_picture.h"
#include "text_lines.h"

namespace {

constexpr int kClientWidth = 492, kClientHeight = 273, kStripHeight = 49;
const QColor kNavy(0, 0, 128);

QFont FontPx(const char* family, int pixels) {
    QFont font(QString::fromUtf8(family));
    font.setPixelSize(pixels);
    return font;
}

QLabel* CountLabel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFont(FontPx("MS Sans Serif", 11));
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, kNavy);
    label->setPalette(colours);
    return label;
}

// An empty picture name gives a button without an icon, as for "&Cerrar".
QPushButton* Button(const QString& name, const QString& caption, const QString& picture,
                    QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    if (!picture.isEmpty()) button->setIcon(QIcon(RenderSvg(picture)));
    button->setFixedSize(87, 28);
    return button;
}

}  // namespace

// The print module is only described here; its function is first asked for when the print button
// is clicked.
TFVerExamen::TFVerExamen(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      printModule_(QString::fromLatin1(kPrintModule), kPrintModuleFactory,
                   QStringLiteral("la impresión de exámenes")) {
    setObjectName(QStringLiteral("TFVerExamen"));
    setWindowTitle(QStringLiteral("Ver/Imprimir Examen"));
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(kClientWidth, kClientHeight);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setFont(FontPx("MS Sans Serif", 13));
    QPalette colours = Memo1->palette();
    colours.setColor(QPalette::Text, kNavy);
    Memo1->setPalette(colours);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Breaks between words where possible, but also inside a word wider than the box. With the
    // horizontal scroll bar off, the end of such a word could not be reached otherwise.
    Memo1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A bar that is always present keeps the text width the same for short and long exams, so the
    // wrapping does not shift when the text outgrows the box.
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->viewport()->setCursor(Qt::ArrowCursor);
    Memo1->setContextMenuPolicy(Qt::PreventContextMenu);
    // The viewport is the widget that receives the mouse, so the menu is blocked there as well as
    // on the box.
    Memo1->viewport()->setContextMenuPolicy(Qt::PreventContextMenu);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(kStripHeight);
    Panel1->setAutoFillBackground(true);
    QPalette white = Panel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel1->setPalette(white);
    LabelNLin = CountLabel(QStringLiteral("LabelNLin"), Panel1);
    LabelNCar = CountLabel(QStringLiteral("LabelNCar"), Panel1);
    BitBtnImprimir = Button(QStringLiteral("BitBtnImprimir"), QStringLiteral("&Imprimir"),
                            QStringLiteral(":/pictures/imprimir.svg"), Panel1);
    btnGuardar = Button(QStringLiteral("btnGuardar"), QStringLiteral("&Guardar"),
                        QStringLiteral(":/pictures/resultados_guardar.svg"), Panel1);
    btnCerrar = Button(QStringLiteral("btnCerrar"), QStringLiteral("&Cerrar"), QString(), Panel1);

    auto* counts = new QVBoxLayout;
    counts->setSpacing(2);
    counts->addWidget(LabelNLin);
    counts->addWidget(LabelNCar);
    auto* strip = new QHBoxLayout(Panel1);
    strip->setContentsMargins(8, 0, 8, 0);
    strip->setSpacing(6);
    strip->addLayout(counts);
    strip->addStretch(1);
    strip->addWidget(BitBtnImprimir);
    strip->addWidget(btnGuardar);
    strip->addWidget(btnCerrar);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The stretch of 1 gives the box all the height the strip leaves: 273 - 49 = 224 pixels.
    layout->addWidget(Memo1, 1);
    layout->addWidget(Panel1);

    connect(BitBtnImprimir, &QPushButton::clicked, this, &TFVerExamen::BitBtnImprimirClick);
    connect(btnGuardar, &QPushButton::clicked, this, &TFVerExamen::btnGuardarClick);
    connect(btnCerrar, &QPushButton::clicked, this, &QDialog::accept);
}

void TFVerExamen::ShowExamText(const std::string& text) {
    text_ = text;
    QString shown = cp1252::ToQString(text);
    // Only the shown copy is changed; text_ keeps its "\r\n" pairs for the file.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Memo1->setPlainText(shown);
    exec();
}

void TFVerExamen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Comes after the window is laid out, since FormShow counts wrapped lines.
    FormShow();
}

void TFVerExamen::FormShow() {
    std::vector<std::string> lines;
    // Converted back to Windows-1252, where a character is one byte: "año" has length 3 here but
    // would have 4 in UTF-8.
    for (const QString& line : ShownLines()) lines.push_back(cp1252::FromQString(line));
    const ShownTextCounts counts = CountShownLines(lines);
    LabelNLin->setText(QStringLiteral("Nº de líneas: ") + QString::number(counts.lines));
    LabelNCar->setText(QStringLiteral("Nº de caracteres: ") + QString::number(counts.characters));
}

// Walks the document block by block, a block being one stored line, and cuts its text where the
// layout broke it. The result depends on the box's current width and font.
QStringList TFVerExamen::ShownLines() const {
    QStringList lines;
    // QPlainTextEdit works with this layout class, so the cast finds it.
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(Memo1->document()->documentLayout());
    for (QTextBlock block = Memo1->document()->begin(); block.isValid(); block = block.next()) {
        // Blocks that have not been scrolled into view may not be laid out yet and would report no
        // lines.
        layout->ensureBlockLayout(block);
        const QString text = block.text();
        const QTextLayout* lineLayout = block.layout();
        // A block without layout lines still adds an empty string, so that no stored line drops
        // out of the count or the printout.
        if (lineLayout->lineCount() == 0) lines << QString();
        for (int i = 0; i < lineLayout->lineCount(); ++i) {
            const QTextLine line = lineLayout->lineAt(i);
            // For a block "abc def" wrapped into lines starting at 0 and 4 with lengths 4 and 3,
            // this adds "abc " and "def".
            lines << text.mid(line.textStart(), line.textLength());
        }
    }
    return lines;
}

void TFVerExamen::btnGuardarClick() {
    const QString chosen = QFileDialog::getSaveFileName(
        this, QStringLiteral("Salvar examen como..."), QString(),
        QStringLiteral("Archivo de texto (*.txt)"), nullptr, QFileDialog::DontConfirmOverwrite);
    // The dialog was cancelled.
    if (chosen.isEmpty()) return;
    SaveTextTo(chosen);
}

// Saves text_, so the file has the stored line ends and none of the breaks made by wrapping.
// Success is silent; a failure shows its reason and returns false.
bool TFVerExamen::SaveTextTo(const QString& chosen) {
    const QByteArray chosenBytes = chosen.toUtf8();
    const std::string withTxt =
        ReplaceExtension(std::string_view(chosenBytes.constData(), chosenBytes.size()), ".txt");
    const QString path = QString::fromUtf8(withTxt.data(), static_cast<qsizetype>(withTxt.size()));
    QString reason;
    if (SaveTextToFile(text_, path, false, &reason)) return true;
    ShowMessageBox(CannotCreateFileMessage(path, reason), mkError);
    return false;
}

void TFVerExamen::BitBtnImprimirClick() {
    // Without a print function nothing is printed from here. With one, the printer gets the
    // wrapped lines, the same ones that were counted.
    if (auto* print = printModule_.Factory<PrintExamFunction>()) print(ShownLines());
}
