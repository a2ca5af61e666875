/*
 * Shows a lesson's report in an application-modal dialog and saves it as text on request.
 * ShowResults keeps the input and the grade and then runs the dialog; the show event turns them
 * into the report and fills the window, so the report's date is that of the showing. Saving writes
 * that stored report, not the text in the box, so the window must have been shown before there is
 * anything to save. An optional note and an extra button can be added from outside.
 */
#include "tfresultados.h"

#include <QBoxLayout>
#include <QFileDialog>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "cp1252.h"
#include "message_box.h"
#include "save_text_file.h"
#include "svg_picture.h"
#include "text_lines.h"

namespace {

constexpr int kOuterWidth = 524, kOuterHeight = 227, kStripHeight = 44;

// A size in pixels does not change with the screen's logical DPI, so the text keeps its proportion
// to the fixed button sizes.
QFont FontPx(const char* family, int pixels) {
    QFont font(QString::fromUtf8(family));
    font.setPixelSize(pixels);
    return font;
}

}  // namespace

TFResultados::TFResultados(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("TFResultados"));
    setWindowTitle(QStringLiteral("Resultados de la lección"));
    setWindowModality(Qt::ApplicationModal);
    setSizeGripEnabled(true);
    resize(kOuterWidth, kOuterHeight);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFont(FontPx("MS Sans Serif", 11));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);

    PanelInferior = new QWidget(this);
    PanelInferior->setObjectName(QStringLiteral("PanelInferior"));
    PanelInferior->setFixedHeight(kStripHeight);
    Label1 = new QLabel(QStringLiteral("Si desea guardar estos resultados en un archivo pulse -->"),
                        PanelInferior);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(FontPx("MS Sans Serif", 11));
    btnGuardar = new QPushButton(QStringLiteral("&Guardar"), PanelInferior);
    btnGuardar->setObjectName(QStringLiteral("btnGuardar"));
    btnGuardar->setIcon(QIcon(RenderSvg(QStringLiteral(":/pictures/resultados_guardar.svg"))));
    btnGuardar->setFixedSize(91, 28);
    btnCerrar = new QPushButton(QStringLiteral("&Cerrar"), PanelInferior);
    btnCerrar->setObjectName(QStringLiteral("btnCerrar"));
    btnCerrar->setFixedSize(75, 28);
    // Enter closes, as learners expect: "Guardar" by default took the next lesson's first keys
    // into the file dialog.
    btnCerrar->setDefault(true);

    auto* strip = new QHBoxLayout(PanelInferior);
    strip->setContentsMargins(8, 0, 8, 0);
    strip->setSpacing(8);
    strip->addStretch(1);
    strip->addWidget(Label1);
    strip->addWidget(btnGuardar);
    strip->addWidget(btnCerrar);

    labelNote_ = new QLabel(this);
    labelNote_->setObjectName(QStringLiteral("LabelAula"));
    labelNote_->setFont(FontPx("MS Sans Serif", 11));
    labelNote_->setContentsMargins(8, 4, 8, 0);
    // Hidden, the label takes no room in the layout until ShowNote gives it a text.
    labelNote_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The stretch of 1 gives the box all the height that the note and the strip leave.
    layout->addWidget(Memo1, 1);
    layout->addWidget(labelNote_);
    layout->addWidget(PanelInferior);

    connect(btnGuardar, &QPushButton::clicked, this, &TFResultados::btnGuardarClick);
    connect(btnCerrar, &QPushButton::clicked, this, &QDialog::accept);
}

// Index 0 lies before the strip's stretch, so the button stands at the left edge while the others
// stay at the right. Call this once per window, as each call adds a button. Whatever open captures
// must live as long as the dialog.
void TFResultados::OfferKeyErrors(const std::function<void()>& open) {
    btnMisErrores = new QPushButton(QStringLiteral("Mis errores…"), PanelInferior);
    btnMisErrores->setObjectName(QStringLiteral("btnMisErrores"));
    btnMisErrores->setFixedHeight(28);
    static_cast<QHBoxLayout*>(PanelInferior->layout())->insertWidget(0, btnMisErrores);
    connect(btnMisErrores, &QPushButton::clicked, this, open);
}

void TFResultados::ShowNote(const QString& text) {
    labelNote_->setText(text);
    labelNote_->setVisible(!text.isEmpty());
}

void TFResultados::ShowResults(const LessonReportInput& input, int grade) {
    input_ = input;
    grade_ = grade;
    exec();
}

// The frame can't be measured before the window is shown, so the size is corrected here. With a
// frame taking 16 x 39, the inside becomes 508 x 188. sized_ limits this to the first showing,
// which keeps a size the user has chosen since.
void TFResultados::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!sized_) {
        // 524 x 227 from the outside, whatever the window frame takes.
        sized_ = true;
        const QSize frame = frameGeometry().size() - geometry().size();
        resize(kOuterWidth - frame.width(), kOuterHeight - frame.height());
    }
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(kOuterWidth / 2, kOuterHeight / 2));
    FormShow();
}

void TFResultados::FormShow() { BuildLessonReport(); }

void TFResultados::BuildLessonReport() {
    // The leading :: picks the free function; without it the name would mean this method, which
    // takes no arguments.
    report_ = ::BuildLessonReport(input_, grade_, QDateTime::currentDateTime());
    setWindowTitle(cp1252::ToQString(report_.caption));
    QStringList lines;
    for (const std::string& line : report_.lines) lines << cp1252::ToQString(line);
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
}

void TFResultados::btnGuardarClick() {
    // The dialog's own overwrite question would be about the name as chosen, whose extension
    // SaveReportTo may still change.
    const QString chosen = QFileDialog::getSaveFileName(
        this, QStringLiteral("Guardar resultados de la lección"), QString(), QString(), nullptr,
        QFileDialog::DontConfirmOverwrite);
    if (chosen.isEmpty()) return;
    SaveReportTo(chosen);
}

bool TFResultados::SaveReportTo(const QString& chosen) {
    // The path travels as UTF-8 and not as Windows-1252 like the report, so that characters
    // outside that code page survive.
    const QByteArray chosenBytes = chosen.toUtf8();
    const std::string withTxt =
        ReplaceExtension(std::string_view(chosenBytes.constData(), chosenBytes.size()), ".txt");
    const QString path = QString::fromUtf8(withTxt.data(), static_cast<qsizetype>(withTxt.size()));
    const std::string text = ReportFileText(report_);

    QString reason;
    if (SaveTextToFile(text, path, false, &reason)) return true;
    ShowMessageBox(CannotCreateFileMessage(path, reason), mkError);
    return false;
}
