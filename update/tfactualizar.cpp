/*
 * Shows the update dialog and runs one background check per opening. FormShow starts a worker
 * thread and a timer; each tick moves the strip and polls the worker, and once the check is done
 * the tick shows the outcome and deletes the worker. Closing earlier cancels the worker and puts
 * it on a list of released ones, which delete themselves when their threads end, so closing does
 * not wait for the network. worker_ is set only while a check belongs to the open window, and all
 * of this code runs on the window's thread.
 */
#include "tfactualizar.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

#include "bevel.h"
#include "cp1252.h"
#include "hand_cursor.h"
#include "settings.h"
#include "svg_picture.h"
#include "tconectar.h"
#include "version_check.h"
#include "web_links.h"
#include "window_opening.h"

namespace {

constexpr int kTrackWidth = 353, kStripWidth = 70, kStripHeight = 15;
constexpr int kTopBandHeight = 89, kBottomBandHeight = 48;
const QString kDescargar = QStringLiteral("Descargar");

// A band of the window with a bevel line along its inner edge.
class Band : public QWidget {
  public:
    Band(QWidget* parent, QColor fill, bool lineBelow)
        : QWidget(parent), fill_(fill), lineBelow_(lineBelow) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), fill_);
        // The line is two pixels thick, grey above white: in a band 89 high with the line below it
        // takes rows 87 and 88, otherwise rows 0 and 1.
        const int y = lineBelow_ ? height() - 2 : 0;
        painter.setPen(QColor(160, 160, 160));
        painter.drawLine(0, y, width(), y);
        painter.setPen(Qt::white);
        painter.drawLine(0, y + 1, width(), y + 1);
    }

  private:
    QColor fill_;
    bool lineBelow_;
};

// White and sunken.
class Track : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        DrawBevel(painter, rect(), QColor(128, 128, 128), Qt::white);
        DrawBevel(painter, rect().adjusted(1, 1, -1, -1), QColor(64, 64, 64),
                  QColor(212, 208, 200));
    }
};

// The label shows the message's carriage returns as the line breaks they stand for.
QString Displayed(QString text) {
    // Pairs go first; replacing lone returns first would turn each "\r\n" into two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

}  // namespace

TFActualizar::TFActualizar(QWidget* parent)
    : TFActualizar(VersionFileAddress(HomePageAddress), HttpLimits{}, parent) {}

TFActualizar::TFActualizar(std::string versionAddress, HttpLimits limits, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      versionAddress_(std::move(versionAddress)),
      limits_(limits) {
    setObjectName(QStringLiteral("TFActualizar"));
    setWindowTitle(QStringLiteral("Actualización de software"));
    // The size never changes, so children are placed by plain arithmetic on it instead of a
    // layout; the middle panel, for one, gets 330 - 89 - 48 = 193 pixels of height.
    setFixedSize(396, 330);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(222, 222, 222));
    setPalette(grey);
    setAutoFillBackground(true);

    auto* panel1 = new Band(this, Qt::white, true);
    panel1->setObjectName(QStringLiteral("Panel1"));
    panel1->setGeometry(0, 0, width(), kTopBandHeight);
    labelSuperior_ = new QLabel(panel1);
    labelSuperior_->setObjectName(QStringLiteral("LabelSuperior"));
    QFont bold = labelSuperior_->font();
    bold.setPixelSize(13);
    bold.setBold(true);
    labelSuperior_->setFont(bold);
    labelSuperior_->setGeometry(20, 20, 290, 48);
    labelSuperior_->setWordWrap(true);
    auto* image1 = new SvgPicture(panel1);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->SetPicture(QStringLiteral(":/pictures/actualizar.svg"), false);
    image1->SetStretch(true);
    image1->setGeometry(width() - 48 - 20, (kTopBandHeight - 48) / 2, 48, 48);

    auto* panel3 = new QWidget(this);
    panel3->setObjectName(QStringLiteral("Panel3"));
    panel3->setGeometry(0, kTopBandHeight, width(), height() - kTopBandHeight - kBottomBandHeight);
    labelCentral_ = new QLabel(panel3);
    labelCentral_->setObjectName(QStringLiteral("LabelCentral"));
    // The text can contain the version string sent by the server; plain format keeps QLabel from
    // rendering it as rich text.
    labelCentral_->setTextFormat(Qt::PlainText);
    labelCentral_->setWordWrap(true);
    labelCentral_->setAlignment(Qt::AlignCenter);
    labelCentral_->setGeometry((width() - 365) / 2, 32, 365, 73);
    panelBarrita_ = new Track(panel3);
    panelBarrita_->setObjectName(QStringLiteral("PanelBarrita"));
    panelBarrita_->setGeometry((width() - kTrackWidth) / 2, 128, kTrackWidth, kStripHeight);
    auto* strip = new SvgPicture(panelBarrita_);
    strip->SetPicture(QStringLiteral(":/pictures/barrita.svg"), false);
    strip->SetStretch(true);
    imgBarrita_ = strip;
    imgBarrita_->setObjectName(QStringLiteral("imgBarrita"));
    // Coordinates are relative to the track, which also clips the strip to its own area.
    imgBarrita_->setGeometry(0, 0, kStripWidth, kStripHeight);

    auto* panel2 = new Band(this, QColor(222, 222, 222), false);
    panel2->setObjectName(QStringLiteral("Panel2"));
    panel2->setGeometry(0, height() - kBottomBandHeight, width(), kBottomBandHeight);
    btnFinalizar_ = new QPushButton(QStringLiteral("Finalizar"), panel2);
    btnFinalizar_->setObjectName(QStringLiteral("BtnFinalizar"));
    btnFinalizar_->setDefault(true);
    btnFinalizar_->setGeometry(width() - 2 * 88 - 12, 12, 80, 25);
    btnCancelar_ = new QPushButton(QStringLiteral("Cancelar"), panel2);
    btnCancelar_->setObjectName(QStringLiteral("BtnCancelar"));
    btnCancelar_->setGeometry(width() - 88 - 12, 12, 80, 25);
    for (QPushButton* button : {btnFinalizar_, btnCancelar_}) button->setCursor(HandCursor());
    connect(btnFinalizar_, &QPushButton::clicked, this, &TFActualizar::BtnFinalizarClick);
    connect(btnCancelar_, &QPushButton::clicked, this, &TFActualizar::BtnCancelarClick);

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(10);
    connect(timer1_, &QTimer::timeout, this, &TFActualizar::Timer1Timer);
}

TFActualizar::~TFActualizar() {
    // LetGo puts a check still under way on the list, so the loop below covers it too.
    if (worker_) LetGo(std::exchange(worker_, nullptr));
    for (const QPointer<TConectar>& worker : released_) {
        // The pointer has become null if the worker already deleted itself.
        if (!worker) continue;
        // Each worker gets up to a second to end. One still running, say in a hanging name lookup,
        // is left alone, because destroying a running QThread aborts the program; it has no parent
        // that would delete it.
        if (worker->wait(QDeadlineTimer(1000))) delete worker.data();
    }
}

void TFActualizar::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (CentreOnOpening(*this, *event)) FormShow();
}

void TFActualizar::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (IsClosing(*event)) FormClose();
}

void TFActualizar::ShowState(const QString& superior, const QString& central) {
    labelSuperior_->setText(superior);
    labelCentral_->setText(Displayed(central));
}

// Resets whatever an earlier opening left behind, including the button text that BtnFinalizarClick
// reads. worker_ must be null on entry, since it is overwritten without being released.
void TFActualizar::FormShow() {
    ShowState(QStringLiteral("Buscando actualizaciones de SoftWare"),
              QStringLiteral("Tecleon está buscando ahora actualizaciones..."));
    imgBarrita_->move(0, 0);
    StripStep = 2;
    panelBarrita_->setVisible(true);
    btnCancelar_->setEnabled(true);
    btnFinalizar_->setEnabled(false);
    btnFinalizar_->setText(QStringLiteral("Finalizar"));
    btnCancelar_->setFocus();
    worker_ = new TConectar(versionAddress_, limits_);
    worker_->start();
    timer1_->start();
}

void TFActualizar::Timer1Timer() {
    // The strip turns round at both ends of the track. Moving 2 pixels a tick from 0, it first
    // meets the right-hand test at x = 284 (284 + 70 >= 353), goes back to 0 and turns again.
    imgBarrita_->move(imgBarrita_->x() + StripStep, 0);
    if (imgBarrita_->x() <= 0 || imgBarrita_->x() + kStripWidth >= kTrackWidth)
        StripStep = -StripStep;
    // IsCheckDone must be seen true before any result field is read, as the worker's thread may
    // still be writing them.
    if (!worker_ || !worker_->IsCheckDone()) return;

    timer1_->stop();
    panelBarrita_->setVisible(false);
    btnCancelar_->setEnabled(false);
    if (worker_->ConnectFailed) {
        ShowState(QStringLiteral("No se encontraron nuevas actualizaciones"),
                  QStringLiteral("No se ha podido conectar con el servidor de actualizaciones."));
    } else if (worker_->NewerAvailable) {
        ShowState(QStringLiteral("Hay disponible una NUEVA VERSIÓN"),
                  QStringLiteral("Tiene disponible la versión ") +
                      cp1252::ToQString(worker_->VersionText) +
                      QStringLiteral(" para descargar desde la Web del programa.") +
                      QStringLiteral("\r\r") +
                      QStringLiteral("Pulse el botón \"Descargar\" para visitar la página de ") +
                      QStringLiteral("Tecleon") +
                      QStringLiteral(" desde donde podrá realizar la descarga."));
        btnFinalizar_->setText(kDescargar);
    } else {
        ShowState(QStringLiteral("No se encontraron nuevas actualizaciones"),
                  QStringLiteral("No hay nuevas actualizaciones disponibles"));
    }
    btnFinalizar_->setEnabled(true);
    btnFinalizar_->setFocus();
    // CheckDone is raised just before the thread's function returns, so the thread may still be
    // finishing; it must have ended before the object is deleted.
    worker_->wait();
    // Clearing the pointer keeps a later FormClose from releasing a deleted worker.
    delete std::exchange(worker_, nullptr);
}

void TFActualizar::BtnCancelarClick() {
    // Done before reject(), whose hide event can lead to FormClose; that then finds worker_ null
    // and releases nothing twice.
    if (worker_) LetGo(std::exchange(worker_, nullptr));
    reject();
}

void TFActualizar::BtnFinalizarClick() {
    // The worker is gone by now, so the button's text is what tells whether a newer version was
    // found.
    const bool download = btnFinalizar_->text() == kDescargar;
    accept();
    if (download) OpenHomePage();
}

// Reached through the hide event, so closing with Escape or the title bar, which passes through
// neither button handler, ends the check as well.
void TFActualizar::FormClose() {
    timer1_->stop();
    if (worker_) LetGo(std::exchange(worker_, nullptr));
}

// Gives up a worker without waiting for it: the request is told to stop, and the object is deleted
// from this thread's event loop once its thread has finished. The list lets the destructor find
// those still alive.
void TFActualizar::LetGo(TConectar* worker) {
    worker->Cancel();
    // Drops the entries of workers already deleted, so repeated openings do not make the list
    // grow.
    released_.removeAll(nullptr);
    released_.append(worker);
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    // If the thread ended before the connection was made, its finished signal was missed and
    // deletion has to be asked for here. Should both ask, the object is still deleted only once.
    if (worker->isFinished()) worker->deleteLater();
}
