#include "tfmiprogreso.h"

#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineSeries>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include "cp1252.h"
#include "message_box.h"
#include "save_text_file.h"
#include "statistics.h"

namespace {

qreal WhenMs(const std::string& isoDate) {
    return static_cast<qreal>(
        QDateTime::fromString(QString::fromLatin1(isoDate), Qt::ISODate).toMSecsSinceEpoch());
}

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
    : QDialog(parent),
      chartView_(new QChartView(this)),
      ppm_(new QLineSeries),
      errors_(new QLineSeries),
      table_(new QTableWidget(0, 5, this)) {
    setObjectName(QStringLiteral("TFMiProgreso"));
    setModal(true);
    resize(760, 620);
    ppm_->setName(QStringLiteral("PPM"));
    errors_->setName(QStringLiteral("% de errores"));
    // A learner's first lessons are single points, which a bare line would not show.
    ppm_->setPointsVisible(true);
    errors_->setPointsVisible(true);
    auto* chart = new QChart;
    chart->addSeries(ppm_);
    chart->addSeries(errors_);
    auto* time = new QDateTimeAxis;
    auto* ppmAxis = new QValueAxis;
    ppmAxis->setTitleText(QStringLiteral("PPM"));
    ppmAxis->setLabelFormat(QStringLiteral("%d"));
    auto* errorAxis = new QValueAxis;
    errorAxis->setTitleText(QStringLiteral("% de errores"));
    errorAxis->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(time, Qt::AlignBottom);
    chart->addAxis(ppmAxis, Qt::AlignLeft);
    chart->addAxis(errorAxis, Qt::AlignRight);
    ppm_->attachAxis(time);
    ppm_->attachAxis(ppmAxis);
    errors_->attachAxis(time);
    errors_->attachAxis(errorAxis);
    chartView_->setChart(chart);
    chartView_->setRenderHint(QPainter::Antialiasing);
    chartView_->setMinimumHeight(300);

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
    layout->addWidget(chartView_, 3);
    layout->addWidget(table_, 2);
    layout->addLayout(buttons);
}

void TFMiProgreso::ShowLessons(std::vector<LessonRecord> lessons, const QString& userLabel) {
    lessons_ = std::move(lessons);
    setWindowTitle(QStringLiteral("Mi progreso - ") + userLabel);
    QList<QPointF> ppm, errors;
    ppm.reserve(static_cast<qsizetype>(lessons_.size()));
    errors.reserve(static_cast<qsizetype>(lessons_.size()));
    int topPpm = 10, topErrors = 10;
    for (const LessonRecord& r : lessons_) {
        const qreal when = WhenMs(r.date);
        const int errorPercent = ErrorPercent(r.hits, r.errors);
        ppm.append({when, static_cast<qreal>(r.ppm)});
        errors.append({when, static_cast<qreal>(errorPercent)});
        topPpm = std::max(topPpm, r.ppm);
        topErrors = std::max(topErrors, errorPercent);
    }
    ppm_->replace(ppm);
    errors_->replace(errors);
    QChart* chart = chartView_->chart();
    auto axes = chart->axes(Qt::Vertical);
    axes[0]->setRange(0, topPpm + topPpm / 10);
    axes[1]->setRange(0, topErrors + 1);
    if (!lessons_.empty()) {
        const QDateTime first =
            QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(ppm.first().x()));
        const QDateTime last = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(ppm.last().x()));
        auto* time = static_cast<QDateTimeAxis*>(chart->axes(Qt::Horizontal)[0]);
        time->setRange(first.addSecs(-3600), last.addSecs(3600));
        time->setFormat(first.daysTo(last) < 2 ? QStringLiteral("dd/MM HH:mm")
                                               : QStringLiteral("dd/MM/yy"));
    }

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
