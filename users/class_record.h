#pragma once

#include <cstdint>
#include <string>

#include "key_stats.h"

// A finished lesson or exam as the class server keeps it. Texts are Windows-1252, like the
// rest of the course; the ids are the learner's PC's own, made when the lesson ended.
struct ClassRecord {
    std::string id;         // UUID text, "1b4e28ba-2fa1-11d2-883f-0016d3cca427"
    std::string login;      // the server login that sent it; set by the server, read back
    std::string learnerId;  // the Tecleon user's own UUID, kept across renames
    std::string learnerName;
    std::string finishedAt;  // ISO 8601 local time
    int32_t pack = 0, lesson = 0;
    std::string fileName;
    bool exam = false;
    int32_t seconds = 0, ppm = 0, hits = 0, errors = 0, grade = 0;
    int32_t textChars = 0;     // exams: the characters the text holds
    std::string originalText;  // exams: the lines there were to copy, each ended by CR
    std::string typedMarkup;   // exams: the coloured comparison's markup
    KeyStats keys;
};
