#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The lesson in progress; the main window owns the single copy.
struct LessonState {
    std::vector<std::string> LessonLines;
    std::string CurrentLine;
    int32_t NAciertos = 0;
    int32_t NErrores = 0;
    int32_t NSegundos = 0;
    int32_t NLinea = 0;      // 1-based; 0 while no line has been started
    int32_t PosEnLinea = 0;  // 1-based next character of CurrentLine; 0: no lesson active
    int32_t NCurso = 0;
    std::string CurrentUser;
    int32_t NLeccion = 0;  // built-in lesson 1 to 20; 0 for files and exams
    bool ProgressSaved = true;
    std::string TypedLog;  // pairs: 'b' or 'm', then the typed character
    bool ExamMode = false;
    bool AdaptivePractice = false;  // "Práctica adaptativa": its next lines follow its end
    std::string ExamOriginalText;
    std::string LineTypedMarkup;
    std::string ExamTypedMarkup;

    bool LessonActive() const { return PosEnLinea != 0; }
    int32_t LineCount() const { return static_cast<int32_t>(LessonLines.size()); }
};

// The check marks of the option commands; they live for one run.
struct CourseOptions {
    bool sound = true;          // "Con s&onidos de teclas"
    bool caseSensitive = true;  // "&Diferenciar Mayúsculas de minúsculas"
    bool acceptAnySpecialLetter =
        false;                   // "No chequear la letra \" ñ \" ni las vocales acentuadas"
    bool showHands = false;      // "Ver manos"
    bool showKeyboard = false;   // "Ver teclado"
    bool fingerColours = true;   // "Diferenciar teclas de cada dedo con colores"
    bool showNextLine = false;   // "Ver línea siguiente"
    bool keepWordsWhole = true;  // "No romper palabras"
};
