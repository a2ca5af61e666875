/*
 * Builds a frameless, application-modal start-up window at fixed pixel positions and runs its
 * progress bar from a 300 ms timer. The constructor makes the child widgets first and starts the
 * timer last; from then on each timeout moves the bar, and the one that takes it past its frame
 * stops the timer and accepts the dialog, which ends exec(). The bar measures no real work: its
 * duration follows from the interval and the widths alone.
 */
#include "tfsplash.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "bevel.h"
#include "settings.h"
#include "svg_picture.h"

namespace {

const QColor kNavy(0, 0, 128);

// White, with a lowered outer and a raised inner bevel.
class ProgressFrame : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        DrawBevel(painter, rect(), false);
        DrawBevel(painter, rect().adjusted(1, 1, -1, -1), true);
    }
};

// The size is in pixels, not points, so the text keeps its place in the fixed layout whatever the
// screen's resolution.
QFont ArialBlack(int pixels, bool italic) {
    QFont font(QStringLiteral("Arial Black"));
    font.setPixelSize(pixels);
    font.setWeight(QFont::Black);
    font.setItalic(italic);
    return font;
}

}  // namespace

TFSplash::TFSplash(CuePlayer& cues, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      cues_(cues) {
    setObjectName(QStringLiteral("TFSplash"));
    setWindowModality(Qt::ApplicationModal);
    // The panel leaves 7 pixels on each side for the frame drawn in paintEvent: 7 + 621 + 7 = 635
    // and 7 + 300 + 7 = 314.
    setFixedSize(635, 314);

    auto* panel2 = new QWidget(this);
    panel2->setObjectName(QStringLiteral("Panel2"));
    panel2->setAutoFillBackground(true);
    QPalette palette = panel2->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, kNavy);
    panel2->setPalette(palette);
    panel2->setGeometry(7, 7, 621, 300);

    auto* image1 = new SvgPicture(panel2);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->SetPicture(QStringLiteral(":/pictures/splash.svg"), false);
    image1->SetStretch(true);
    image1->setGeometry(5, 5, 611, 250);

    auto* label4 = new QLabel(QStringLiteral("Portable"), panel2);
    label4->setObjectName(QStringLiteral("Label4"));
    QFont portable = ArialBlack(24, true);
    portable.setBold(true);
    label4->setFont(portable);
    // Must come before the move, which uses the fitted width to put the right edge at 600, where
    // labelVer_ also ends (400 + 200).
    label4->adjustSize();
    label4->move(600 - label4->width(), 176);

    labelVer_ = new QLabel(panel2);
    labelVer_->setObjectName(QStringLiteral("LabelVer"));
    labelVer_->setFont(ArialBlack(19, false));
    labelVer_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    labelVer_->setGeometry(400, 212, 200, 28);
    labelVer_->setText(QString::fromUtf8(ProgramVersion));

    panelProgreso_ = new ProgressFrame(panel2);
    panelProgreso_->setObjectName(QStringLiteral("PanelProgreso"));
    panelProgreso_->setGeometry(17, 267, 593, 22);
    auto* inner = new QWidget(panelProgreso_);
    inner->setObjectName(QStringLiteral("PanelProgresoInt"));
    inner->setAutoFillBackground(true);
    inner->setGeometry(4, 3, 581, 15);  // a child widget is clipped to it
    auto* bar = new SvgPicture(inner);
    bar->SetPicture(QStringLiteral(":/pictures/barra_progreso.svg"), false);
    bar->SetStretch(true);
    imgProgresoInt_ = bar;
    imgProgresoInt_->setObjectName(QStringLiteral("ImgProgresoInt"));
    imgProgresoInt_->setGeometry(-600, 0, 600, 15);

    timerBarra_ = new QTimer(this);
    timerBarra_->setObjectName(QStringLiteral("TimerBarra"));
    timerBarra_->setInterval(300);
    connect(timerBarra_, &QTimer::timeout, this, &TFSplash::TimerBarraTimer);
    timerBarra_->start();
}

// A step is 593 / 6 = 98 pixels in whole numbers. The bar's right edge starts at 0, so six ticks
// bring it to 588, still under 593, and each plays a cue; the seventh brings it to 686 and closes
// the window silently, about 2.1 seconds after the start.
void TFSplash::TimerBarraTimer() {
    imgProgresoInt_->move(imgProgresoInt_->x() + panelProgreso_->width() / 6, imgProgresoInt_->y());
    if (imgProgresoInt_->x() + imgProgresoInt_->width() < panelProgreso_->width()) {
        cues_.PlayCue(Cue::Acierto);
    } else {
        timerBarra_->stop();
        accept();
    }
}

void TFSplash::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (const QScreen* s = screen()) {
        const QRect area = s->geometry();
        // The area's own origin is added because on a desktop with several screens this one may
        // not start at 0, 0.
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}

void TFSplash::keyPressEvent(QKeyEvent* event) {
    // The splash goes away on its own; Esc must not cut it short.
    if (event->key() != Qt::Key_Escape) QDialog::keyPressEvent(event);
}

void TFSplash::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DrawSilverFrame(painter, rect(), 5);
}
