#include "results_panel.h"

#include "cp1252.h"
#include "statistics.h"

#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

namespace {

const QColor kBoxFill(0, 97, 156);
const QColor kNavy(0, 0, 128);
const QColor kBarFrame(0, 101, 156);
constexpr int kLeft = 20, kLineStep = 17, kBarLeft = 52, kBarHeight = 9, kFaceSize = 28;

QPixmap RenderFace(const char* path) {
    QPixmap face(kFaceSize, kFaceSize);
    face.fill(Qt::transparent);
    QSvgRenderer renderer(QString::fromLatin1(path));
    QPainter painter(&face);
    renderer.render(&painter);
    return face;
}

void DrawBar(QPainter& painter, int top, int width) {
    const QRect frame(kBarLeft, top, kProgressFrameWidth, kBarHeight);
    painter.fillRect(frame, kBarFrame);
    painter.setPen(QColor(0, 60, 100));
    painter.drawLine(frame.topLeft(), frame.topRight());
    painter.drawLine(frame.topLeft(), frame.bottomLeft());
    if (width <= 0) return;
    QPainterPath bar;
    bar.addRoundedRect(QRectF(kBarLeft + 0.5, top + 0.5, width - 1, kBarHeight - 1), 3, 3);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(bar, kNavy);
    painter.setPen(Qt::white);
    painter.drawPath(bar);
    painter.setRenderHint(QPainter::Antialiasing, false);
}

}  // namespace

ResultsPanel::ResultsPanel(QWidget* parent)
    : QWidget(parent),
      faces_{RenderFace(":/pictures/cara_triste.svg"), RenderFace(":/pictures/cara_normal.svg"),
             RenderFace(":/pictures/cara_sonrie.svg")} {
    setFixedWidth(kWidth);
}

void ResultsPanel::ShowFigures(const Figures& figures) {
    figures_ = figures;
    update();
}

void ResultsPanel::SetFileName(const QString& name) {
    fileName_ = name;
    update();
}

void ResultsPanel::SetUser(const QString& text) {
    user_ = text;
    update();
}

void ResultsPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(239, 235, 222));
    QPainterPath box;
    box.addRoundedRect(QRectF(10.5, 10.5, width() - 21, height() - 21), 10, 10);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(box, kBoxFill);
    painter.setPen(kNavy);
    painter.drawPath(box);
    painter.setRenderHint(QPainter::Antialiasing, false);

    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const int textWidth = width() - 2 * kLeft;
    auto line = [&](int row, const std::string& text) {
        painter.drawText(QRect(kLeft, 20 + row * kLineStep, textWidth, kLineStep), Qt::AlignLeft | Qt::AlignVCenter,
                         cp1252::ToQString(text));
    };
    QFont bold = font;
    bold.setBold(true);
    painter.setFont(bold);
    painter.drawText(QRect(kLeft - 8, 20, textWidth + 16, kLineStep), Qt::AlignCenter, fileName_);
    painter.setFont(font);
    line(1, figures_.ppm);
    line(2, figures_.tiempo);
    line(3, figures_.errores);
    line(4, figures_.aciertos);
    line(5, figures_.nota);
    if (figures_.face) painter.drawPixmap(kLeft, 20 + 6 * kLineStep, faces_[static_cast<int>(*figures_.face)]);
    line(8, figures_.linea);
    line(9, figures_.total);
    DrawBar(painter, 20 + 9 * kLineStep + 4, figures_.totalBarWidth);
    line(10, figures_.lineaBar);
    DrawBar(painter, 20 + 10 * kLineStep + 4, figures_.lineBarWidth);
    painter.setPen(Qt::white);
    painter.drawText(QRect(kLeft, 20 + 11 * kLineStep + 6, textWidth, kLineStep), Qt::AlignLeft | Qt::AlignVCenter,
                     user_);
}
