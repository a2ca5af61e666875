/*
 * Shows a learner's progress in a dialog: a chart over time, a daily goal with its strip and
 * streak, and a table by lesson, all worked out from one list. ShowLessons stores that list in
 * lessons_ and refreshes everything; ShowDailyGoal reads it again when the minutes change, and
 * ExportCsv writes it out. SetDailyMinutes sets the goal from outside without a signal, while a
 * change in the spin box emits DailyMinutesChanged.
 */
#include "tfmiprogreso.h"

#include <QDateTime>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "cp1252.h"
#include "daily_goal_strip.h"
#include "learner_practice.h"
#include "message_box.h"
#include "progress_chart.h"
#include "save_text_file.h"
#include "statistics.h"

namespace {

// Four steps along the time axis, so up to five labels under the chart.
constexpr int kChartTicks = 4;

// A date that does not parse gives an invalid QDateTime, whose text is empty, so the cell stays
// blank.
QString ShownDate(const std::string& isoDate) {
    return QDateTime::fromString(QString::fromLatin1(isoDate), Qt::ISODate)
        .toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

constexpr int kGoalWeeks = 6;

QTableWidgetItem* Cell(const QString& text, bool number) {
    auto* item = new QTableWidgetItem(text);
    if (number) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

}  // namespace

TFMiProgreso::TFMiProgreso(QWidget* parent)
    : QDialog(parent),
      chart_(new ProgressChart(this)),
      dailyMinutes_(new QSpinBox(this)),
      goalStrip_(new DailyGoalStrip(this)),
      streak_(new QLabel(this)),
      table_(new QTableWidget(0, 5, this)) {
    setObjectName(QStringLiteral("TFMiProgreso"));
    setModal(true);
    resize(760, 700);

    dailyMinutes_->setObjectName(QStringLiteral("SpinObjetivoDiario"));
    dailyMinutes_->setRange(kFewestDailyMinutes, kMostDailyMinutes);
    dailyMinutes_->setSuffix(QStringLiteral(" minutos al día"));
    // Set before valueChanged is connected below, so the default does not go out through
    // DailyMinutesChanged as if the learner had chosen it.
    dailyMinutes_->setValue(kDefaultDailyMinutes);
    connect(dailyMinutes_, &QSpinBox::valueChanged, this, [this](int minutes) {
        ShowDailyGoal();
        emit DailyMinutesChanged(minutes);
    });
    streak_->setObjectName(QStringLiteral("LabelRacha"));
    QFont bold = streak_->font();
    bold.setBold(true);
    streak_->setFont(bold);
    auto* goalTitle = new QLabel(QStringLiteral("Objetivo diario:"), this);
    goalTitle->setBuddy(dailyMinutes_);
    auto* goalText = new QVBoxLayout;
    goalText->addWidget(goalTitle);
    goalText->addWidget(dailyMinutes_);
    goalText->addWidget(streak_);
    goalText->addWidget(new QLabel(QStringLiteral("✓ objetivo cumplido\nUna columna por semana, "
                                                  "hoy la última casilla."),
                                   this));
    goalText->addStretch(1);
    auto* goal = new QHBoxLayout;
    goal->addLayout(goalText);
    goal->addSpacing(16);
    goal->addWidget(goalStrip_, 0, Qt::AlignTop);
    goal->addStretch(1);

    table_->setObjectName(QStringLiteral("TablaLecciones"));
    table_->setHorizontalHeaderLabels({QStringLiteral("Lección"), QStringLiteral("Veces"),
                                       QStringLiteral("Mejor PPM"), QStringLiteral("Mejor nota"),
                                       QStringLiteral("Última vez")});
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The first column takes the width the others leave. This must follow the call for all
    // columns, which would otherwise set it back.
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
    // Spare height is shared 3 to 2 between the chart and the table; the goal row and the buttons
    // get no stretch factor.
    layout->addWidget(chart_, 3);
    layout->addLayout(goal);
    layout->addWidget(table_, 2);
    layout->addLayout(buttons);
}

void TFMiProgreso::ShowLessons(std::vector<LessonRecord> lessons, const QString& userLabel) {
    // Comes first because all that follows, ShowDailyGoal included, reads lessons_; the argument
    // has been moved from.
    lessons_ = std::move(lessons);
    setWindowTitle(QStringLiteral("Mi progreso - ") + userLabel);
    TimeAxis axis = LessonTimeAxis(lessons_, kChartTicks);
    std::vector<ProgressChart::Point> points;
    points.reserve(lessons_.size());
    // axis.at holds one place for each lesson in the same order, so one index serves both. An
    // empty list gives no points, and the chart then shows its own message.
    for (std::size_t i = 0; i < lessons_.size(); ++i)
        points.push_back(
            {axis.at[i], lessons_[i].ppm, ErrorPercent(lessons_[i].hits, lessons_[i].errors)});
    chart_->SetPoints(std::move(points), std::move(axis.labels));

    const std::vector<LessonSummary> rows = SummarizeLessons(lessons_);
    // Shrinking the count drops surplus rows of an earlier call. In the rows that stay, setItem
    // hands each cell to the table, which deletes the one it replaces.
    table_->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const LessonSummary& row = rows[static_cast<std::size_t>(i)];
        table_->setItem(i, 0, Cell(cp1252::ToQString(row.fileName), false));
        table_->setItem(i, 1, Cell(QString::number(row.timesDone), true));
        table_->setItem(i, 2, Cell(QString::number(row.bestPpm), true));
        table_->setItem(i, 3, Cell(QString::number(row.bestGrade), true));
        table_->setItem(i, 4, Cell(ShownDate(row.lastDate), false));
    }
    ShowDailyGoal();
}

void TFMiProgreso::SetDailyMinutes(int minutes) {
    // Without the blocker setValue would emit valueChanged, and a value set by the program would
    // go out as the learner's change. It also silences the refresh in that handler, so
    // ShowDailyGoal is called by hand below.
    const QSignalBlocker quiet(dailyMinutes_);
    // The spin box holds minutes to its range, and ShowDailyGoal reads the number back from it, so
    // a value outside counts as the nearest limit.
    dailyMinutes_->setValue(minutes);
    ShowDailyGoal();
}

void TFMiProgreso::ShowDailyGoal() {
    std::vector<PracticeTime> practice;
    practice.reserve(lessons_.size());
    for (const LessonRecord& r : lessons_) practice.push_back({r.date, r.seconds});
    // A valid today_ takes the place of the current date. Otherwise the date is asked for at each
    // call, so a dialog left open past midnight moves to the new day at its next refresh.
    const QDate today = today_.isValid() ? today_ : QDate::currentDate();
    // QDate and std::chrono both count months and days from 1, so the numbers pass over unchanged;
    // the casts are there because chrono takes them unsigned.
    const std::chrono::year_month_day day{std::chrono::year(today.year()),
                                          std::chrono::month(static_cast<unsigned>(today.month())),
                                          std::chrono::day(static_cast<unsigned>(today.day()))};
    const DailyGoal goal = SummarizeDailyGoal(practice, day, dailyMinutes_->value(), kGoalWeeks);
    goalStrip_->SetDays(goal.days);
    streak_->setText(cp1252::ToQString(StreakText(goal.streak)));
}

// Opens no dialog itself: it returns nothing on success or the message to show, and
// BtnExportarClick does the asking and the showing.
std::optional<QString> TFMiProgreso::ExportCsv(const QString& path) const {
    QString reason;
    if (SaveTextToFile(HistoryCsv(lessons_), path, false, &reason)) return std::nullopt;
    return CannotCreateFileMessage(path, reason);
}

void TFMiProgreso::BtnExportarClick() {
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Exportar CSV"),
                                                QStringLiteral("mi_progreso.csv"),
                                                QStringLiteral("Archivos CSV (*.csv)"));
    // An empty path means the learner cancelled, which is no error.
    if (path.isEmpty()) return;
    // "notas" becomes "notas.csv", while "NOTAS.CSV" stays as typed because case is ignored.
    if (!path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) path += QStringLiteral(".csv");
    if (auto error = ExportCsv(path)) ShowMessageBox(*error, mkError);
}
