/*
 * Loads a class's records and key totals from the server's database and derives from them what the
 * teacher's side shows and exports. ReadClass is the only function here that talks to the
 * database; the others work on the records it collected. SummarizeLearners depends on the order
 * that ReadClass's query gives those records. WhyExamLooksGamed holds the one rule for doubtful
 * exams, shared by the learner summary and the CSV export.
 */
#include "class_reader.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

#include "class_server.h"
#include "colored_markup.h"
#include "cp1252.h"
#include "csv_cell.h"
#include "statistics.h"

namespace {

// A held key repeats faster than anyone types; a run this long of one character is no word.
constexpr std::size_t kHeldKeyRun = 30;
// Typing less than this share of the text is no attempt at it.
constexpr int kFewestTypedPercent = 50;

// Field values are clamped: a hand-written client may have put anything the schema allows.
int32_t Clamped(const QVariant& value) {
    // A null or non-numeric value reads as 0 and a negative one becomes 0. The upper limit fits in
    // 32 bits, so the cast loses nothing.
    return static_cast<int32_t>(std::clamp<qlonglong>(value.toLongLong(), 0, 100000000));
}

// Keeps only the text runs of the markup, joined together; items of other kinds are dropped.
std::string TypedText(const std::string& markup) {
    std::string text;
    for (const MarkupItem& item : ParseColoredMarkup(markup))
        if (item.kind == MarkupItem::Kind::Run) text += item.text;
    return text;
}

}  // namespace

// Returns nothing on success and a text for the user on failure. data is emptied first, but if the
// second query fails it already holds the records without their key totals, so use it only after a
// success.
std::optional<std::string> ReadClass(ClassServer& server, ClassData& data) {
    data = ClassData();
    if (auto problem = server.Connect()) return problem;
    // The false asks for the connection without opening it, since Connect has just dealt with
    // that.
    QSqlDatabase db = QSqlDatabase::database(server.ConnectionName(), false);
    QSqlQuery query(db);
    // Rows are read once, in order, so Qt need not cache those already passed.
    query.setForwardOnly(true);
    // The values below are read by column position, so a change to this list must be matched
    // there. The long texts are fetched only for exams. The date format sorts as text in time
    // order, and the final ORDER BY groups each login's records from oldest to newest;
    // SummarizeLearners needs both.
    if (!query.exec(QStringLiteral(
            "SELECT id, login, learner_id, learner_name, "
            "to_char(finished_at, 'YYYY-MM-DD\"T\"HH24:MI:SS'), pack, lesson, file, exam, "
            "seconds, ppm, hits, errors, grade, text_chars, "
            "CASE WHEN exam THEN original_text ELSE '' END, "
            "CASE WHEN exam THEN typed_markup ELSE '' END "
            "FROM tecleon.records ORDER BY login, finished_at, id")))
        return ExplainServerProblem(QString(), query.lastError().text());
    while (query.next()) {
        ClassRecord r;
        r.id = query.value(0).toString().toStdString();
        r.login = cp1252::FromQString(query.value(1).toString());
        r.learnerId = query.value(2).toString().toStdString();
        r.learnerName = cp1252::FromQString(query.value(3).toString());
        r.finishedAt = query.value(4).toString().toStdString();
        r.pack = Clamped(query.value(5));
        r.lesson = Clamped(query.value(6));
        r.fileName = cp1252::FromQString(query.value(7).toString());
        r.exam = query.value(8).toBool();
        r.seconds = Clamped(query.value(9));
        r.ppm = Clamped(query.value(10));
        r.hits = Clamped(query.value(11));
        r.errors = Clamped(query.value(12));
        // Clamped would turn a negative grade into 0; this range keeps it, so -20 stays -20.
        r.grade =
            static_cast<int32_t>(std::clamp<qlonglong>(query.value(13).toLongLong(), -1000, 1000));
        r.textChars = Clamped(query.value(14));
        r.originalText = cp1252::FromQString(query.value(15).toString());
        r.typedMarkup = cp1252::FromQString(query.value(16).toString());
        data.records.push_back(std::move(r));
    }
    if (!query.exec(
            QStringLiteral("SELECT ch, sum(hits), sum(misses), sum(interval_ms), sum(timed_keys) "
                           "FROM tecleon.record_keys GROUP BY ch")))
        return ExplainServerProblem(QString(), query.lastError().text());
    while (query.next()) {
        const int c = query.value(0).toInt();
        // Checked before the cast to a byte, which would otherwise wrap: 321 would be counted as
        // 65, the letter A.
        if (c < 1 || c > 255) continue;
        KeyTally& tally = data.classKeys.Of(static_cast<unsigned char>(c));
        tally.hits = Clamped(query.value(1));
        tally.misses = Clamped(query.value(2));
        // A whole class's typing time outgrows the usual limit, as 100000000 ms is only about 28
        // hours, so this 64-bit sum has a far higher one.
        tally.intervalMs =
            std::clamp<qlonglong>(query.value(3).toLongLong(), 0, qlonglong{1} << 50);
        tally.timedKeys = Clamped(query.value(4));
    }
    return std::nullopt;
}

// Expects the records grouped by login and in time order, as ReadClass delivers them. Only the
// last summary is compared with each record, so a login split into two groups would get two
// summaries.
std::vector<LearnerSummary> SummarizeLearners(const std::vector<ClassRecord>& records) {
    std::vector<LearnerSummary> learners;
    for (const ClassRecord& r : records) {
        if (learners.empty() || learners.back().login != r.login) {
            learners.emplace_back();
            learners.back().login = r.login;
        }
        LearnerSummary& s = learners.back();
        // A lesson typed with no Tecleon user open carries no name; the last one given stays.
        if (!r.learnerName.empty()) s.name = r.learnerName;
        // Compares the dates as text, which works because they all have the same fixed-width
        // format, year first.
        s.lastActivity = std::max(s.lastActivity, r.finishedAt);
        if (r.exam) {
            ++s.examsDone;
            if (WhyExamLooksGamed(r)) ++s.examsToLookAt;
            // Exams count only as exams: the last speed, the last errors and the current lesson
            // come from lessons alone.
            continue;
        }
        ++s.lessonsDone;
        // Overwritten by each lesson, so the newest one's figures remain at the end.
        s.lastPpm = r.ppm;
        s.lastErrors = r.errors;
        // A record with lesson number 0 leaves the pack and lesson reached before it in place.
        if (r.lesson > 0) {
            s.currentPack = r.pack;
            s.currentLesson = r.lesson;
        }
    }
    return learners;
}

// Gives the reason in Spanish for the first test that matches, or nothing for an unremarkable exam
// and for any ordinary lesson.
std::optional<std::string> WhyExamLooksGamed(const ClassRecord& exam) {
    if (!exam.exam) return std::nullopt;
    // Widened to 64 bits because the product with 100 below can exceed 32 bits at the clamped
    // limits.
    const int64_t typed = int64_t{exam.hits} + exam.errors;
    // Multiplying both sides avoids the rounding of a division. For a text of 200 characters, 99
    // typed gives 9900 < 10000 and is reported, while 100 typed is not. An exam with no text
    // length skips this test.
    if (exam.textChars > 0 && typed * 100 < int64_t{exam.textChars} * kFewestTypedPercent)
        return "terminado con " + std::to_string(typed) + " de " + std::to_string(exam.textChars) +
               " caracteres";
    const std::string text = TypedText(exam.typedMarkup);
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Length of the run of equal characters ending at i; a different character starts again at
        // 1. The 30th in a row triggers the report, so 29 pass.
        run = i > 0 && text[i] == text[i - 1] ? run + 1 : 1;
        if (run >= kHeldKeyRun)
            return std::string("una tecla mantenida pulsada (\"") + text[i] + "\" " +
                   std::to_string(kHeldKeyRun) + " veces seguidas)";
    }
    return std::nullopt;
}

// Returns copies in their original order, and an empty list for an unknown login.
std::vector<ClassRecord> RecordsOf(const std::vector<ClassRecord>& records,
                                   const std::string& login) {
    std::vector<ClassRecord> own;
    for (const ClassRecord& r : records)
        if (r.login == login) own.push_back(r);
    return own;
}

// Rebuilds an exam's results from its stored record: the percentage of errors is worked out again
// from hits and errors, while the grade is the stored one.
ExamResults StoredExamResults(const ClassRecord& exam) {
    const std::string errorPercent = std::to_string(ErrorPercent(exam.hits, exam.errors));
    return {exam.originalText, exam.typedMarkup, "PPM: " + std::to_string(exam.ppm),
            "Nº de errores: " + std::to_string(exam.errors) + " (" + errorPercent + "%)",
            "Nota: " + std::to_string(exam.grade) + " (sobre 100)"};
}

// The header and each row must list the same 13 columns in the same order. Text goes through
// CsvCell and numbers are written as they are. The output is Windows-1252, like the text in the
// records.
std::string ClassCsv(const std::vector<ClassRecord>& records) {
    std::string csv =
        "alumno,nombre,fecha,pack,leccion,archivo,examen,segundos,ppm,aciertos,errores,nota,"
        "revisar\r\n";
    for (const ClassRecord& r : records) {
        // The last column holds the reason to look at an exam and stays empty for lessons and for
        // exams with nothing to report.
        const std::optional<std::string> gamed = WhyExamLooksGamed(r);
        csv += CsvCell(r.login) + ',' + CsvCell(r.learnerName) + ',' + CsvCell(r.finishedAt) + ',' +
               std::to_string(r.pack) + ',' + std::to_string(r.lesson) + ',' + CsvCell(r.fileName) +
               ',' + (r.exam ? "1" : "0") + ',' + std::to_string(r.seconds) + ',' +
               std::to_string(r.ppm) + ',' + std::to_string(r.hits) + ',' +
               std::to_string(r.errors) + ',' + std::to_string(r.grade) + ',' +
               CsvCell(gamed.value_or("")) + "\r\n";
    }
    return csv;
}
