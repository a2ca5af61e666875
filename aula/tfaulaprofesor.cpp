/*
 * Shows a teacher the whole class and, below it, one learner's progress chart and exams. ShowClass
 * reads everything into data_ once; the tables, the chart, the class keys and the CSV all work
 * from that copy without asking the server again. Choosing a row in the learners' table leads to
 * ShowLearner, which rebuilds the chart and shownExams_. Rows and vectors go together by index:
 * learnersTable_ with learners_, examsTable_ with shownExams_, so neither table may be reordered
 * alone.
 */
#include "tfaulaprofesor.h"

#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "class_server.h"
#include "cp1252.h"
#include "message_box.h"
#include "progress_axes.h"
#include "progress_chart.h"
#include "save_text_file.h"
#include "statistics.h"
#include "tfmiserrores.h"
#include "tfresultadosexamen.h"

namespace {

// The chart's steps, as in "Mi progreso".
constexpr int kChartTicks = 4;

// Text that is not an ISO date gives an empty cell, because an invalid QDateTime formats as an
// empty string.
QString ShownDate(const std::string& isoDate) {
    return QDateTime::fromString(QString::fromLatin1(isoDate), Qt::ISODate)
        .toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

QTableWidgetItem* Cell(const QString& text, bool number = false) {
    auto* item = new QTableWidgetItem(text);
    if (number) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// Starts with no rows; the callers set the row count before they fill the cells. Cells are
// read-only and whole rows are selected one at a time, so the current row alone identifies a
// learner or an exam.
QTableWidget* Table(QWidget* parent, const char* name, const QStringList& headers) {
    auto* table = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    table->setObjectName(QString::fromLatin1(name));
    table->setHorizontalHeaderLabels(headers);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    return table;
}

// Packs are stored from 0 but shown from 1: pack 0, lesson 3 reads "3 (pack 1)". A negative pack
// means no built-in lesson yet and leaves the cell empty.
QString CurrentLesson(const LearnerSummary& s) {
    if (s.currentPack < 0) return QString();
    return QStringLiteral("%1 (pack %2)").arg(s.currentLesson).arg(s.currentPack + 1);
}

}  // namespace

TFAulaProfesor::TFAulaProfesor(QWidget* parent, std::function<void()> openSettings,
                               std::function<const KeyboardLayout&()> activeLayout)
    : QDialog(parent),
      activeLayout_(std::move(activeLayout)),
      learnersTable_(Table(
          this, "TablaAlumnos",
          {QStringLiteral("Alumno"), QStringLiteral("Nombre"), QStringLiteral("Última actividad"),
           QStringLiteral("Lecciones"), QStringLiteral("Lección actual"), QStringLiteral("PPM"),
           QStringLiteral("Errores"), QStringLiteral("Exámenes"), QStringLiteral("A revisar")})),
      chart_(new ProgressChart(this)),
      examsTable_(
          Table(this, "TablaExamenes",
                {QStringLiteral("Fecha"), QStringLiteral("Examen"), QStringLiteral("PPM"),
                 QStringLiteral("Errores"), QStringLiteral("Nota"), QStringLiteral("Revisar")})),
      errorKeyboard_([this] { return std::make_unique<TFMisErrores>(activeLayout_(), this); }),
      examWindow_([this] { return std::make_unique<TFResultadosExamen>(this); }) {
    setObjectName(QStringLiteral("TFAulaProfesor"));
    setWindowTitle(QStringLiteral("Aula - la clase"));
    setModal(true);
    resize(900, 700);

    // The signal gives the new current row first and the lambda ignores the rest. The row is -1
    // when no cell is current, which ShowLearner accepts.
    connect(learnersTable_, &QTableWidget::currentCellChanged, this,
            [this](int row) { ShowLearner(row); });
    // Keeps a long reason in the last column on one line; its tooltip carries the full text.
    examsTable_->setWordWrap(false);
    connect(examsTable_, &QTableWidget::cellActivated, this, [this](int row) { OpenExam(row); });

    auto* verExamen = new QPushButton(QStringLiteral("Ver examen…"), this);
    verExamen->setObjectName(QStringLiteral("BtnVerExamen"));
    // currentRow() is -1 when no exam is chosen, and OpenExam ignores that.
    connect(verExamen, &QPushButton::clicked, this,
            [this] { OpenExam(examsTable_->currentRow()); });
    auto* teclas = new QPushButton(QStringLiteral("Teclas débiles de la clase…"), this);
    teclas->setObjectName(QStringLiteral("BtnTeclas"));
    connect(teclas, &QPushButton::clicked, this, &TFAulaProfesor::ShowClassKeys);
    auto* exportar = new QPushButton(QStringLiteral("Exportar CSV…"), this);
    exportar->setObjectName(QStringLiteral("BtnExportar"));
    connect(exportar, &QPushButton::clicked, this, &TFAulaProfesor::BtnExportarClick);
    auto* servicio = new QPushButton(QStringLiteral("Servidor del aula…"), this);
    // Captured by copy, because the constructor's parameter is gone by the time the button is
    // clicked.
    connect(servicio, &QPushButton::clicked, this, [openSettings] { openSettings(); });
    auto* close = new QPushButton(QStringLiteral("Cerrar"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(verExamen);
    buttons->addWidget(teclas);
    buttons->addWidget(exportar);
    buttons->addStretch(1);
    buttons->addWidget(servicio);
    buttons->addWidget(close);
    auto* learner = new QHBoxLayout;
    learner->addWidget(chart_, 3);
    learner->addWidget(examsTable_, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(learnersTable_, 2);
    layout->addLayout(learner, 3);
    layout->addLayout(buttons);
}

TFAulaProfesor::~TFAulaProfesor() = default;

TFMisErrores& TFAulaProfesor::ErrorKeyboard() { return *errorKeyboard_; }

TFResultadosExamen& TFAulaProfesor::ExamWindow() { return *examWindow_; }

// The table is filled from data_ even when reading fails, and the problem is returned for the
// caller to tell.
std::optional<std::string> TFAulaProfesor::ShowClass(ClassServer& server) {
    std::optional<std::string> problem = ReadClass(server, data_);
    learners_ = SummarizeLearners(data_.records);
    learnersTable_->setRowCount(static_cast<int>(learners_.size()));
    for (int i = 0; i < static_cast<int>(learners_.size()); ++i) {
        const LearnerSummary& s = learners_[static_cast<std::size_t>(i)];
        // The table owns its items and deletes the one it replaces, so showing the class again
        // leaks nothing.
        learnersTable_->setItem(i, 0, Cell(cp1252::ToQString(s.login)));
        learnersTable_->setItem(i, 1, Cell(cp1252::ToQString(s.name)));
        learnersTable_->setItem(i, 2, Cell(ShownDate(s.lastActivity)));
        learnersTable_->setItem(i, 3, Cell(QString::number(s.lessonsDone), true));
        learnersTable_->setItem(i, 4, Cell(CurrentLesson(s)));
        learnersTable_->setItem(i, 5, Cell(QString::number(s.lastPpm), true));
        learnersTable_->setItem(i, 6, Cell(QString::number(s.lastErrors), true));
        learnersTable_->setItem(i, 7, Cell(QString::number(s.examsDone), true));
        // Left blank at zero, so that only learners with exams to look at stand out.
        learnersTable_->setItem(
            i, 8, Cell(s.examsToLookAt > 0 ? QString::number(s.examsToLookAt) : QString(), true));
    }
    // Without learners there is no cell to make current, so the chart and the exams are cleared
    // directly. Otherwise the change of current cell calls ShowLearner through the signal.
    if (learners_.empty())
        ShowLearner(-1);
    else
        learnersTable_->setCurrentCell(0, 0);
    return problem;
}

// A row outside the list leaves the records empty, which clears both the chart and the exams
// table.
void TFAulaProfesor::ShowLearner(int row) {
    std::vector<ClassRecord> records;
    if (row >= 0 && row < static_cast<int>(learners_.size()))
        records = RecordsOf(data_.records, learners_[static_cast<std::size_t>(row)].login);
    // Laid out as "Mi progreso" lays out the learner's own lessons.
    std::vector<LessonRecord> lessons(records.size());
    // Only the date and the lesson are copied, as these records serve just to lay out the time
    // axis.
    for (std::size_t i = 0; i < records.size(); ++i) {
        lessons[i].date = records[i].finishedAt;
        lessons[i].lesson = records[i].lesson;
    }
    TimeAxis axis = LessonTimeAxis(lessons, kChartTicks);
    std::vector<ProgressChart::Point> points;
    points.reserve(records.size());
    // Emptied first, since OpenExam takes its exams from here by row number.
    shownExams_.clear();
    for (std::size_t i = 0; i < records.size(); ++i) {
        // The records are this method's own copies, so an exam can be moved out without touching
        // data_. Its point must be added before the move, while its figures are still in place.
        ClassRecord& r = records[i];
        points.push_back({axis.at[i], r.ppm, ErrorPercent(r.hits, r.errors)});
        if (r.exam) shownExams_.push_back(std::move(r));
    }
    // The labels are moved out last, after the loop has read each position from the same axis.
    chart_->SetPoints(std::move(points), std::move(axis.labels));
    examsTable_->setRowCount(static_cast<int>(shownExams_.size()));
    for (int i = 0; i < static_cast<int>(shownExams_.size()); ++i) {
        const ClassRecord& e = shownExams_[static_cast<std::size_t>(i)];
        const std::optional<std::string> gamed = WhyExamLooksGamed(e);
        examsTable_->setItem(i, 0, Cell(ShownDate(e.finishedAt)));
        examsTable_->setItem(i, 1, Cell(cp1252::ToQString(e.fileName)));
        examsTable_->setItem(i, 2, Cell(QString::number(e.ppm), true));
        examsTable_->setItem(i, 3, Cell(QString::number(e.errors), true));
        examsTable_->setItem(i, 4, Cell(QString::number(e.grade), true));
        // The reason itself is the mark, and an exam that raises no doubt gets an empty cell.
        QTableWidgetItem* mark = Cell(gamed ? cp1252::ToQString(*gamed) : QString());
        if (gamed) {
            mark->setForeground(QColor(0xB0, 0x00, 0x00));
            mark->setToolTip(mark->text());
        }
        examsTable_->setItem(i, 5, mark);
    }
}

void TFAulaProfesor::OpenExam(int row) {
    // Covers both a button click with no exam chosen and a row that is no longer in the list.
    if (row < 0 || row >= static_cast<int>(shownExams_.size())) return;
    examWindow_->ShowExamResults(StoredExamResults(shownExams_[static_cast<std::size_t>(row)]));
}

void TFAulaProfesor::ShowClassKeys() {
    // The layout is asked for at each showing, so the keyboard drawn follows the one in use at
    // that moment.
    errorKeyboard_->ShowKeyStats(data_.classKeys, activeLayout_(), QStringLiteral("Toda la clase"));
    errorKeyboard_->exec();
}

// Nothing returned means the file was written; otherwise it is the message to show. The export
// takes every record in data_, not just those of the chosen learner.
std::optional<QString> TFAulaProfesor::ExportCsv(const QString& path) const {
    QString reason;
    if (SaveTextToFile(ClassCsv(data_.records), path, false, &reason)) return std::nullopt;
    return CannotCreateFileMessage(path, reason);
}

void TFAulaProfesor::BtnExportarClick() {
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Exportar CSV"),
                                                QStringLiteral("clase.csv"),
                                                QStringLiteral("Archivos CSV (*.csv)"));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty()) return;
    // "grupo" becomes "grupo.csv", while "GRUPO.CSV" stays as typed.
    if (!path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) path += QStringLiteral(".csv");
    if (auto error = ExportCsv(path)) ShowMessageBox(*error, mkError);
}
