#include "lesson_history.h"

#include <QString>
#include <QUuid>
#include <algorithm>

#include "csv_cell.h"

LessonHistory::LessonHistory(QString path, Tell tell)
    : store_(std::move(path)), tell_(std::move(tell)) {}

bool LessonHistory::Usable() {
    if (store_.IsOpen()) return true;
    if (told_) return false;
    if (auto problem = store_.Open()) {
        told_ = true;
        if (tell_) tell_(*problem);
        return false;
    }
    return true;
}

void LessonHistory::Store(const LessonRecord& record) {
    if (!Usable()) return;
    if (auto problem = store_.Add(record)) {
        told_ = true;
        if (tell_) tell_(*problem);
    }
}

void LessonHistory::Record(LessonRecord record) {
    if (record.hits == 0 && record.errors == 0) return;
    if (record.uuid.empty())
        record.uuid = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    lastKeys_ = record.keys;
    hasLast_ = true;
    Store(record);
    if (record.user.empty()) session_.push_back(std::move(record));
}

void LessonHistory::UserChosen(const std::string& user) {
    std::vector<std::string> uuids;
    for (const LessonRecord& record : session_) uuids.push_back(record.uuid);
    session_.clear();
    if (uuids.empty() || !Usable()) return;
    if (auto problem = store_.HandOver(uuids, user)) {
        told_ = true;
        if (tell_) tell_(*problem);
    }
}

std::vector<LessonRecord> LessonHistory::Lessons(const std::string& user) {
    if (user.empty()) return session_;
    return Usable() ? store_.Lessons(user) : std::vector<LessonRecord>{};
}

KeyStats LessonHistory::RecentKeys(const std::string& user, int lessons) {
    KeyStats sums;
    if (user.empty()) {
        const int from = std::max(0, static_cast<int>(session_.size()) - lessons);
        for (std::size_t i = static_cast<std::size_t>(from); i < session_.size(); ++i)
            sums.Add(session_[i].keys);
        return sums;
    }
    return Usable() ? store_.RecentKeys(user, lessons) : sums;
}

std::vector<LessonSummary> SummarizeLessons(const std::vector<LessonRecord>& lessons) {
    std::vector<LessonSummary> rows;
    for (const LessonRecord& record : lessons) {
        auto same = [&](const LessonSummary& row) {
            if (record.lesson > 0) return row.lesson == record.lesson && row.pack == record.pack;
            return row.lesson == 0 && row.exam == record.exam && row.fileName == record.fileName;
        };
        auto row = std::find_if(rows.begin(), rows.end(), same);
        if (row == rows.end()) {
            rows.push_back({record.pack, record.lesson, record.fileName, record.exam, 0, 0, 0, {}});
            row = rows.end() - 1;
        }
        ++row->timesDone;
        row->bestPpm = std::max(row->bestPpm, record.ppm);
        row->bestGrade = std::max(row->bestGrade, record.grade);
        row->fileName = record.fileName;
        row->lastDate = std::max(row->lastDate, record.date);
    }
    return rows;
}

std::string HistoryCsv(const std::vector<LessonRecord>& lessons) {
    std::string csv = "fecha,pack,leccion,archivo,examen,segundos,ppm,aciertos,errores,nota\r\n";
    for (const LessonRecord& r : lessons) {
        csv += CsvCell(r.date) + ',' + std::to_string(r.pack) + ',' + std::to_string(r.lesson) +
               ',' + CsvCell(r.fileName) + ',' + (r.exam ? "1" : "0") + ',' +
               std::to_string(r.seconds) + ',' + std::to_string(r.ppm) + ',' +
               std::to_string(r.hits) + ',' + std::to_string(r.errors) + ',' +
               std::to_string(r.grade) + "\r\n";
    }
    return csv;
}
