/*
 * Turns the program's calls into work for the history writer's thread. A finished lesson is handed
 * over without waiting, while a reading is posted as a closure whose answer the caller awaits up
 * to a limit before going on with a fallback. Lessons without a user are also held in memory here,
 * to be read back and later written again with a name. Two plain functions turn a list of lessons
 * into table rows and CSV text.
 */
#include "lesson_history.h"

#include <QString>
#include <QUuid>
#include <algorithm>
#include <unordered_map>

#include "cp1252.h"
#include "csv_cell.h"
#include "history_store.h"
#include "ini_file.h"

namespace {

// How long the quit waits for the last writes: past a retry or two of a file that another
// program holds.
constexpr std::chrono::milliseconds kCloseWait{5000};

bool SameUser(const LessonRecord& record, const std::string& user) {
    return SameNameAZ(record.user, user);
}

}  // namespace

// tell is copied into tell_ before it is moved into the writer; that order comes from the members'
// declaration, so writer_ must stay after tell_. The path is captured by value because the store
// is made on the other thread.
LessonHistory::LessonHistory(QString path, Tell tell, std::function<void()> written,
                             std::chrono::milliseconds readWait)
    : path_(path),
      tell_(tell),
      readWait_(readWait),
      writer_([path] { return std::make_unique<HistoryStore>(path); }, std::move(tell),
              std::chrono::seconds(1), std::move(written)) {}

template <class T>
T LessonHistory::Answer(std::optional<T> answer, T fallback) {
    if (answer) return std::move(*answer);
    if (tell_)
        tell_(cp1252::FromQString(
            QStringLiteral("El historial de lecciones (%1) no ha respondido a tiempo.")
                .arg(path_)));
    return fallback;
}

void LessonHistory::Record(LessonRecord record) {
    if (record.hits == 0 && record.errors == 0) return;
    // Must come before the copy into session_: both copies need the same UUID for UserChosen to
    // write over the stored lesson and not add a second one.
    if (record.uuid.empty())
        record.uuid = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    lastKeys_ = record.keys ? *record.keys : KeyStats();
    hasLast_ = true;
    // Stored at once even with no user, so that the class server gets it under its login.
    if (record.user.empty()) session_.push_back(record);
    writer_.Write(std::move(record));
}

void LessonHistory::UserChosen(const std::string& user) {
    // Emptied before anything is written, so a later call finds only newer lessons and cannot hand
    // these to another user.
    std::vector<LessonRecord> session = std::move(session_);
    session_.clear();
    // Written again under its UUID, the stored lesson becomes the user's.
    for (LessonRecord& record : session) {
        record.user = user;
        writer_.Write(std::move(record));
    }
}

std::vector<LessonRecord> LessonHistory::Lessons(const std::string& user) {
    if (user.empty()) return session_;
    using Lessons = std::vector<LessonRecord>;
    return Answer(
        writer_.Read<Lessons>(
            [user](LessonStore* store, const std::deque<LessonRecord>& pending, Lessons& lessons) {
                std::optional<HistoryProblem> problem;
                if (store) problem = store->Lessons(user, lessons);
                // The pending lessons go last because they are newer than the stored ones, which
                // keeps the list oldest first. Without a store they are the whole answer.
                for (const LessonRecord& record : pending)
                    if (SameUser(record, user)) lessons.push_back(record);
                return problem;
            },
            readWait_),
        Lessons{});
}

KeyStats LessonHistory::RecentKeys(const std::string& user, int lessons) {
    KeyStats sums;
    if (user.empty()) {
        // With 8 lessons held and 5 asked for it starts at 3; with 3 held the difference is -2 and
        // it starts at 0.
        const int from = std::max(0, static_cast<int>(session_.size()) - lessons);
        for (std::size_t i = static_cast<std::size_t>(from); i < session_.size(); ++i)
            if (session_[i].keys) sums.Add(*session_[i].keys);
        return sums;
    }
    return Answer(writer_.Read<KeyStats>(
                      [user, lessons](LessonStore* store, const std::deque<LessonRecord>& pending,
                                      KeyStats& sums) {
                          // The waiting lessons are the newest.
                          int left = lessons;
                          for (auto r = pending.rbegin(); left > 0 && r != pending.rend(); ++r)
                              if (SameUser(*r, user)) {
                                  if (r->keys) sums.Add(*r->keys);
                                  // A lesson without key sums still uses up one place. With 10
                                  // asked for and 3 of the user's waiting, the store is asked for
                                  // the other 7.
                                  --left;
                              }
                          if (!store || left == 0) return std::optional<HistoryProblem>{};
                          KeyStats stored;
                          std::optional<HistoryProblem> problem =
                              store->RecentKeys(user, left, stored);
                          sums.Add(stored);
                          return problem;
                      },
                      readWait_),
                  sums);
}

// The outer optional tells whether the reading ran in time, the inner one whether a practice is
// kept. Both end as an empty result, and a late reading is not told, unlike in Lessons.
std::optional<LearnerPractice> LessonHistory::Practice(const std::string& user) {
    using Kept = std::optional<LearnerPractice>;
    return writer_
        .Read<Kept>(
            [user](LessonStore* store, const std::deque<LessonRecord>&,
                   Kept& practice) -> std::optional<HistoryProblem> {
                if (!store) return std::nullopt;
                return store->Practice(user, practice);
            },
            readWait_)
        .value_or(Kept{});
}

void LessonHistory::SavePractice(const std::string& user, const LearnerPractice& practice) {
    writer_.Apply(
        [user, practice](LessonStore& store) { return store.SavePractice(user, practice); });
}

std::optional<std::string> LessonHistory::Close() {
    const HistoryWriter::Unwritten unwritten = writer_.Close(kCloseWait);
    if (unwritten.lessons == 0) return std::nullopt;
    const QString lessons =
        unwritten.lessons == 1
            ? QStringLiteral("ha podido guardar 1 lección")
            : QStringLiteral("han podido guardar %1 lecciones").arg(unwritten.lessons);
    const QString why = unwritten.inUse
                            ? QStringLiteral(": el archivo está en uso por otro programa")
                            : QStringLiteral(" antes de cerrar Tecleon");
    // Passed to arg together, the three texts are put in at once, so a "%1" inside the path is not
    // taken for a place to fill.
    return cp1252::FromQString(
        QStringLiteral("No se %1 en el historial de lecciones (%2)%3.").arg(lessons, path_, why));
}

std::vector<LessonSummary> SummarizeLessons(const std::vector<LessonRecord>& lessons) {
    std::vector<LessonSummary> rows;
    // The row of each lesson, by what tells it apart; a long history may hold thousands of own
    // files, each a row of its own.
    std::unordered_map<std::string, std::size_t> rowOf;
    std::string key;
    for (const LessonRecord& record : lessons) {
        // The "/" keeps pack 1 lesson 12, "L1/12", apart from pack 11 lesson 2, "L11/2". The first
        // letter does the same for an exam and a file with one label.
        if (record.lesson > 0)
            key = 'L' + std::to_string(record.pack) + '/' + std::to_string(record.lesson);
        else
            key = (record.exam ? 'E' : 'F') + record.fileName;
        const auto [found, added] = rowOf.try_emplace(key, rows.size());
        if (added)
            rows.push_back({record.pack, record.lesson, record.fileName, record.exam, 0, 0, 0, {}});
        // Taken after the push, which may move the rows.
        LessonSummary& row = rows[found->second];
        ++row.timesDone;
        row.bestPpm = std::max(row.bestPpm, record.ppm);
        row.bestGrade = std::max(row.bestGrade, record.grade);
        row.fileName = record.fileName;
        // ISO 8601 dates of one form sort as text in time order.
        row.lastDate = std::max(row.lastDate, record.date);
    }
    return rows;
}

std::string HistoryCsv(const std::vector<LessonRecord>& lessons) {
    std::string csv = "fecha,pack,leccion,archivo,examen,segundos,ppm,aciertos,errores,nota\r\n";
    for (const LessonRecord& r : lessons) {
        // The order of the cells must follow the header row above; an empty list gives that row
        // alone.
        csv += CsvCell(r.date) + ',' + std::to_string(r.pack) + ',' + std::to_string(r.lesson) +
               ',' + CsvCell(r.fileName) + ',' + (r.exam ? "1" : "0") + ',' +
               std::to_string(r.seconds) + ',' + std::to_string(r.ppm) + ',' +
               std::to_string(r.hits) + ',' + std::to_string(r.errors) + ',' +
               std::to_string(r.grade) + "\r\n";
    }
    return csv;
}
