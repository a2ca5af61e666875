#include "lesson_history.h"

#include <QString>
#include <algorithm>
#include <string_view>

#include "cp1252.h"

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
    lastKeys_ = record.keys;
    hasLast_ = true;
    if (record.user.empty())
        session_.push_back(std::move(record));
    else
        Store(record);
}

void LessonHistory::UserChosen(const std::string& user) {
    std::vector<LessonRecord> session = std::move(session_);
    session_.clear();
    for (LessonRecord& record : session) {
        record.user = user;
        Store(record);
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

namespace {

// A spreadsheet runs a cell that starts like a formula; the apostrophe makes it text.
std::string CsvField(const std::string& cp1252Text) {
    std::string utf8 = cp1252::ToQString(cp1252Text).toUtf8().toStdString();
    if (!utf8.empty() && std::string_view("=+-@\t\r").find(utf8.front()) != std::string::npos)
        utf8.insert(0, 1, '\'');
    if (utf8.find_first_of(",\"\r\n") == std::string::npos) return utf8;
    std::string quoted = "\"";
    for (char c : utf8) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

}  // namespace

std::string HistoryCsv(const std::vector<LessonRecord>& lessons) {
    std::string csv = "fecha,pack,leccion,archivo,examen,segundos,ppm,aciertos,errores,nota\r\n";
    for (const LessonRecord& r : lessons) {
        csv += CsvField(r.date) + ',' + std::to_string(r.pack) + ',' + std::to_string(r.lesson) +
               ',' + CsvField(r.fileName) + ',' + (r.exam ? "1" : "0") + ',' +
               std::to_string(r.seconds) + ',' + std::to_string(r.ppm) + ',' +
               std::to_string(r.hits) + ',' + std::to_string(r.errors) + ',' +
               std::to_string(r.grade) + "\r\n";
    }
    return csv;
}
