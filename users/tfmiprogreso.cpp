#include "tfmiprogreso.h"

#include <QDateTime>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "cp1252.h"
#include "message_box.h"
#include "progress_chart.h"
#include "save_text_file.h"
#include "statistics.h"

namespace {

constexpr int kChartTicks = 4;

QString ShownDate(const std::string& isoDate) {
    return QDateTime::fromString(QString::fromLatin1(isoDate), Qt::ISODate)
        .toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

QTableWidgetItem* Cell(const QString& text, bool number) {
    auto* item = new QTableWidgetItem(text);
    if (number) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

}  // namespace

TFMiProgreso::TFMiProgreso(QWidget* parent)
    : QDialog(parent), chart_(new ProgressChart(this)), table_(new QTableWidget(0, 5, this)) {
    setObjectName(QStringLiteral("TFMiProgreso"));
    setModal(true);
    resize(760, 620);

    table_->setObjectName(QStringLiteral("TablaLecciones"));
    table_->setHorizontalHeaderLabels({QStringLiteral("Lección"), QStringLiteral("Veces"),
                                       QStringLiteral("Mejor PPM"), QStringLiteral("Mejor nota"),
                                       QStringLiteral("Última vez")});
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);

    auto* exportar = new QPushButton(QStringLiteral("Exportar CSV…"), this);
    exportar->setObjectName(QStringLiteral("BtnExportar"));
    connect(exportar, &QPushButton::clicked, this, &TFMiProgreso::BtnExportarClick);
    auto* close = new QPushButton(QStringLiteral("Cerrar"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(exportar);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(chart_, 3);
    layout->addWidget(table_, 2);
    layout->addLayout(buttons);
}

void TFMiProgreso::ShowLessons(std::vector<LessonRecord> lessons, const QString& userLabel) {
    lessons_ = std::move(lessons);
    setWindowTitle(QStringLiteral("Mi progreso - ") + userLabel);
    TimeAxis axis = LessonTimeAxis(lessons_, kChartTicks);
    std::vector<ProgressChart::Point> points;
    points.reserve(lessons_.size());
    for (std::size_t i = 0; i < lessons_.size(); ++i)
        points.push_back(
            {axis.at[i], lessons_[i].ppm, ErrorPercent(lessons_[i].hits, lessons_[i].errors)});
    chart_->SetPoints(std::move(points), std::move(axis.labels));

    const std::vector<LessonSummary> rows = SummarizeLessons(lessons_);
    table_->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const LessonSummary& row = rows[static_cast<std::size_t>(i)];
        table_->setItem(i, 0, Cell(cp1252::ToQString(row.fileName), false));
        table_->setItem(i, 1, Cell(QString::number(row.timesDone), true));
        table_->setItem(i, 2, Cell(QString::number(row.bestPpm), true));
        table_->setItem(i, 3, Cell(QString::number(row.bestGrade), true));
        table_->setItem(i, 4, Cell(ShownDate(row.lastDate), false));
    }
}

std::optional<QString> TFMiProgreso::ExportCsv(const QString& path) const {
    QString reason;
    if (SaveTextToFile(HistoryCsv(lessons_), path, false, &reason)) return std::nullopt;
    return CannotCreateFileMessage(path, reason);
}

void TFMiProgreso::BtnExportarClick() {
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Exportar CSV"),
                                                QStringLiteral("mi_progreso.csv"),
                                                QStringLiteral("Archivos CSV (*.csv)"));
    if (path.isEmpty()) return;
    if (!path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) path += QStringLiteral(".csv");
    if (auto error = ExportCsv(path)) ShowMessageBox(*error, mkError);
}
