#pragma once

#include <optional>
#include <string>
#include <vector>

#include "class_record.h"
#include "key_stats.h"
#include "lesson_ports.h"

class ClassServer;

// What a teacher's login reads of the class, in one go: every record without its key sums (the
// exams with their markup), and the key sums of the whole class added together.
struct ClassData {
    std::vector<ClassRecord> records;  // by login, then oldest first
    KeyStats classKeys;
};

// The message when the server cannot be read (Windows-1252).
std::optional<std::string> ReadClass(ClassServer& server, ClassData& data);

// One row of the teacher's list of learners.
struct LearnerSummary {
    std::string login;
    std::string name;          // the Tecleon user's name in the last record
    std::string lastActivity;  // ISO 8601
    int32_t lessonsDone = 0, examsDone = 0;
    int32_t currentPack = -1, currentLesson = 0;  // the last built-in lesson; -1 for none
    int32_t lastPpm = 0, lastErrors = 0;
    int32_t examsToLookAt = 0;
};

std::vector<LearnerSummary> SummarizeLearners(const std::vector<ClassRecord>& records);

// Why an exam looks gamed, for the teacher to look at (never acted on): far fewer characters
// typed than the text holds, or one key held down. Nothing when it looks like a real attempt.
std::optional<std::string> WhyExamLooksGamed(const ClassRecord& exam);

// One learner's records, oldest first.
std::vector<ClassRecord> RecordsOf(const std::vector<ClassRecord>& records,
                                   const std::string& login);

// A stored exam as the exam results window shows it, its figures worded as at the exam's end.
ExamResults StoredExamResults(const ClassRecord& exam);

// UTF-8, comma-separated with a header row: one row per record of the class.
std::string ClassCsv(const std::vector<ClassRecord>& records);
