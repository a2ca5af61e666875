/*
 * Builds a fixed-size window around a taller white page that scrolls vertically. The constructor
 * stacks read-only texts and stretched pictures on the page at fixed positions, then hands the
 * page to the scroll area, which owns it from then on. Memo makes each text block and has
 * IndentItems format its list items. Each time the program shows the window, showEvent centres it.
 */
#include "tfconsejos.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include "posture_advice.h"
#include "svg_picture.h"
#include "window_opening.h"

namespace {

const QColor kNavy(0, 0, 128);

constexpr int kItemIndent = 28;

// Lines that begin with "*" and a tab are items: their wrapped lines start at the tab.
void IndentItems(QTextDocument& document) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (!block.text().startsWith(QStringLiteral("*\t"))) continue;
        QTextBlockFormat format = block.blockFormat();
        // The margin moves the whole item 28 pixels in and the negative indent pulls its first
        // line back to 0. The "*" thus stands at the edge, and the tab, whose stop is also 28,
        // brings the text level with the wrapped lines.
        format.setLeftMargin(kItemIndent);
        format.setTextIndent(-kItemIndent);
        QTextCursor(block).setBlockFormat(format);
    }
}

// Makes a text block that cannot be edited and shows no scroll bars, so the rectangle must be tall
// enough for the wrapped text at the given font size.
QTextEdit* Memo(QWidget* parent, const char* name, const QString& text, QRect where, int pixels,
                bool bold) {
    auto* memo = new QTextEdit(parent);
    memo->setObjectName(QString::fromLatin1(name));
    memo->setReadOnly(true);
    memo->setFrameShape(QFrame::NoFrame);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    memo->setFont(font);
    memo->document()->setDocumentMargin(0);
    memo->setTabStopDistance(kItemIndent);
    memo->setAcceptRichText(false);
    QPalette palette = memo->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, kNavy);
    memo->setPalette(palette);
    memo->setPlainText(text);
    // Has to follow setPlainText, which replaces the document's blocks and their formats.
    IndentItems(*memo->document());
    memo->setGeometry(where);
    return memo;
}

}  // namespace

TFConsejos::TFConsejos(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowCloseButtonHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("TFConsejos"));
    setWindowTitle(QStringLiteral("Consejos sobre posturas adecuadas."));
    setFixedSize(632, 453);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    scrollBox_ = new QScrollArea(this);
    scrollBox_->setObjectName(QStringLiteral("ScrollBox1"));
    scrollBox_->setGeometry(rect());
    scrollBox_->setFrameShape(QFrame::NoFrame);
    scrollBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scrollBox_->verticalScrollBar()->setTracking(true);
    scrollBox_->verticalScrollBar()->setSingleStep(20);
    // Has no parent at first; setWidget below takes ownership.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Page"));
    page->setPalette(white);
    page->setAutoFillBackground(true);

    Memo(page, "Memo3", PostureIntroduction(), {24, 0, 577, 81}, 16, true);
    auto* image1 = new SvgPicture(page);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->SetPicture(QStringLiteral(":/pictures/postura_sentado.svg"), false);
    image1->SetStretch(true);
    image1->setGeometry(72, 112, 501, 463);
    Memo(page, "Memo1", PostureAdviceBody(), {32, 608, 577, 974}, 11, false);
    auto* image2 = new SvgPicture(page);
    image2->setObjectName(QStringLiteral("Image2"));
    image2->SetPicture(QStringLiteral(":/pictures/postura_mano.svg"), false);
    image2->SetStretch(true);
    image2->setGeometry(192, 1600, 258, 206);
    Memo(page, "Memo2", PostureAdviceHand(), {24, 1844, 577, 289}, 11, false);
    // The width leaves out the vertical bar, which is always shown, so nothing is hidden sideways.
    // The height is the bottom of Memo2 plus 16 pixels, 2149 in all, and must change along with
    // that rectangle.
    page->setFixedSize(width() - scrollBox_->verticalScrollBar()->sizeHint().width(),
                       1844 + 289 + 16);
    scrollBox_->setWidget(page);
}

void TFConsejos::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnOpening(*this, *event);
}
