/*
 * Starts a lesson from a course pack, a text file, an own text, adaptive lines or an exam. The
 * loaders call ResetLesson, set the lesson number and mode, and hand lines, explanation and label
 * to StartTyping, which stores and shows them and moves to the first line. Modes must be set after
 * the reset, which switches them off. Further down, the keypad follows the chosen pack, and the
 * explanation on view is kept apart from the text waiting behind it.
 */
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "catalogue.h"
#include "cp1252.h"
#include "text_lines.h"
#include "typing_engine.h"

namespace {

constexpr char kExamAdvice[] =
    "Debe procurar que la nota final de los exámenes sea superior a 75 puntos.\r\n"
    "Durante la realización de los exámenes, no se producirán interrupciones de la escritura al "
    "cometer errores";

// Reads a whole file as bytes; on failure returns the system's message.
std::optional<std::string> ReadFile(const std::string& path, std::string& bytes) {
    // Opened at its end, so that tellg gives the size.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) return std::string(std::strerror(errno));
    const std::streamoff size = file.tellg();
    file.seekg(0);
    if (size >= 0 && file) {
        bytes.resize(static_cast<std::size_t>(size));
        file.read(bytes.data(), size);
        // Drops the unfilled tail when fewer bytes arrive than the size promised.
        bytes.resize(static_cast<std::size_t>(file.gcount()));
    } else {
        // Reached when the stream can report no position, as with a pipe. Without clear(), the
        // failed seek would keep the iterators from reading anything.
        file.clear();
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    // bad() and not fail(): a read that merely comes up short sets failbit, and the bytes it got
    // are still used.
    if (file.bad()) return std::string(std::strerror(errno));
    return std::nullopt;
}

std::optional<std::string> ReadTextFile(const std::string& path, std::string& text) {
    std::string bytes;
    if (auto error = ReadFile(path, bytes)) return error;
    text = cp1252::FromTextFile(std::move(bytes));
    return std::nullopt;
}

std::string NotTextMessage(const std::string& path) {
    return "El archivo " + cp1252::FromUtf8(FileNameOf(path)) + " no es un archivo de texto.";
}

}  // namespace

// Leaves NLeccion, explanationLayout_ and heldRules_ untouched, so a caller that changes the kind
// of lesson must set NLeccion itself. It also wipes the key tallies and exam texts, which have to
// be used or copied before the call.
void TypingEngine::ResetLesson() {
    ports_.clock.Stop();
    state_.NAciertos = state_.NErrores = state_.NSegundos = state_.NLinea = state_.PosEnLinea = 0;
    state_.CurrentLine.clear();
    shownChunk_.clear();
    ports_.view.ShowLineToCopy("");
    ClearTypedStrip();
    ports_.view.ShowError("", "");
    state_.LessonLines.clear();
    ports_.view.ShowArrow(false);
    ShowExplanation("");
    ShowFileLabel("");
    state_.ProgressSaved = true;
    state_.TypedLog.clear();
    state_.ExamMode = false;
    state_.AdaptivePractice = false;
    PaintTypedStrip();
    state_.ExamOriginalText.clear();
    state_.LineTypedMarkup.clear();
    state_.ExamTypedMarkup.clear();
    lessonKeys_.Clear();
}

void TypingEngine::LoadBuiltInLesson(int index) {
    ResetLesson();
    // Index 0 is stored as lesson 1. An index beyond the pack makes at() below throw, after the
    // old lesson has been cleared.
    state_.NLeccion = index + 1;
    const CoursePack& pack = catalogue_.Pack(currentPack_);
    StartTyping(SplitLines(pack.PackBodies.at(index)),
                catalogue_.Explanation(currentPack_, index, explanationLayout_),
                "Lección " + std::to_string(index + 1) + Catalogue::PackSuffix(currentPack_));
}

void TypingEngine::StartTyping(std::vector<std::string> lines, std::string explanation,
                               std::string label) {
    state_.LessonLines = std::move(lines);
    PrepareLines(state_.LessonLines);
    // Takes the pairs from the lines as PrepareLines left them, the form kept in LessonLines. It
    // must run before the first key is judged, so that judging finds its pairs already there.
    lessonKeys_.ExpectPairs(state_.LessonLines);
    ShowExplanation(std::move(explanation));
    ShowFileLabel(std::move(label));
    ports_.view.ShowArrow(true);
    UpdateStats();
    NextLine();
}

std::optional<std::string> TypingEngine::LoadTextFile(const std::string& path, bool asExam) {
    // Whatever is refused as not text is refused before the current lesson is touched.
    std::string text;
    // A read error is held back and not returned here: it is reported after the reset, so an
    // unreadable file leaves an empty lesson, while a file that is not text leaves the current one
    // as it was.
    const std::optional<std::string> readError = ReadTextFile(path, text);
    if (!readError && !IsPlainText(text)) return NotTextMessage(path);
    const std::string explanationPath = ReplaceExtension(path, ".exp");
    std::string explanationText;
    // ReadTextFile returns an error or nothing, so the negation means that the file was read. A
    // missing .exp file is no failure; a standard explanation takes its place below.
    const bool hasExplanation = !ReadTextFile(explanationPath, explanationText);
    if (hasExplanation && !IsPlainText(explanationText)) return NotTextMessage(explanationPath);

    ResetLesson();
    state_.ExamMode = asExam;
    // 0 marks a text outside the course: EndOfLesson loads no next lesson after it, and
    // SetExplanationLayout leaves its explanation alone.
    state_.NLeccion = 0;
    if (readError) return cp1252::FromUtf8(*readError + ": " + path);
    std::vector<std::string> lines = SplitLines(text);
    // Swapping with a temporary releases the buffer, which clear() need not do; the lines already
    // hold their own copies.
    std::string().swap(text);

    std::string name = cp1252::FromUtf8(FileNameOf(path));
    std::string explanation;
    if (hasExplanation) {
        // Joins the lines again with uniform CR LF endings, one after the last line too.
        for (const std::string& line : SplitLines(explanationText)) explanation += line + "\r\n";
    } else if (asExam) {
        explanation =
            "Está realizando una prueba de examen con el archivo: " + name + "\r\n" + kExamAdvice;
    } else {
        explanation = "Está trabajando con el archivo: " + name;
    }
    StartTyping(std::move(lines), std::move(explanation), std::move(name));
    return std::nullopt;
}

// Unlike LoadTextFile it makes no check that the text is plain, so the current lesson is dropped
// in any case.
void TypingEngine::LoadOwnText(const std::string& text, std::string label,
                               std::string explanation) {
    ResetLesson();
    state_.NLeccion = 0;
    StartTyping(SplitLines(text), std::move(explanation), std::move(label));
}

void TypingEngine::LoadAdaptiveLines(const std::string& text, std::string explanation) {
    LoadOwnText(text, "Práctica adaptativa", std::move(explanation));
    // Set after LoadOwnText, whose reset would switch it off again. EndOfLesson reads it to hand
    // the finished key tallies on for another round.
    state_.AdaptivePractice = true;
}

void TypingEngine::StartExam(int number) {
    ResetLesson();
    // Has to follow the reset, and precede StartTyping, so that the first line is already set up
    // in exam mode.
    state_.ExamMode = true;
    state_.NLeccion = 0;
    StartTyping(SplitLines(catalogue_.Exam(number)),
                "Está realizando el examen nº " + std::to_string(number) + "\r\n" + kExamAdvice,
                "Examen nº " + std::to_string(number));
}

// Records the pack in NCurso as well; SwitchPack by itself changes the current pack and leaves
// NCurso as it was.
void TypingEngine::ChoosePack(int pack) {
    state_.NCurso = pack;
    SwitchPack(pack);
}

void TypingEngine::SwitchPack(int pack) {
    currentPack_ = pack;
    LoadBuiltInLesson(0);
    // Goes back to the normal layout with Num Lock off whichever pack was in use, then the keypad
    // pack turns all three on.
    ports_.keyboard.SetKeypadLayout(false);
    ports_.hands.SetKeypadLayout(false);
    ports_.numLock.NumLockOff();
    if (pack == kKeypadPack) {
        ports_.keyboard.SetKeypadLayout(true);
        ports_.hands.SetKeypadLayout(true);
        ports_.numLock.NumLockOn();
    }
}

void TypingEngine::SwapExplanationWithRules() {
    // explanation_ stays the text on view and heldRules_ the one behind it, so a second call
    // restores the first state.
    std::swap(explanation_, heldRules_);
    ports_.view.ShowExplanation(explanation_);
}

void TypingEngine::SetExplanationLayout(std::string layout) {
    if (layout == explanationLayout_) return;
    const int index = state_.NLeccion - 1;
    explanationLayout_ = std::move(layout);
    // Without a course lesson the new layout is only remembered, and the next LoadBuiltInLesson
    // picks it up.
    if (index < 0) return;
    const std::string& before = catalogue_.Pack(currentPack_).PackHeaders.at(index);
    const std::string& latam = catalogue_.Pack(currentPack_).LatamHeaders.at(index);
    // Read after explanationLayout_ has changed, so this is the text for the new layout.
    const std::string& now = catalogue_.Explanation(currentPack_, index, explanationLayout_);
    // While the general rules are shown in its place, the explanation waits behind them.
    for (std::string* shown : {&explanation_, &heldRules_}) {
        // Only a text equal to one of the lesson's two explanations is replaced, so the rules
        // stay. If the match is the one waiting, it changes without touching the view.
        if (shown->empty() || (*shown != before && *shown != latam)) continue;
        *shown = now;
        if (shown == &explanation_) ports_.view.ShowExplanation(explanation_);
        return;
    }
}

void TypingEngine::ShowExplanation(std::string text) {
    explanation_ = std::move(text);
    ports_.view.ShowExplanation(explanation_);
}

void TypingEngine::ShowFileLabel(std::string text) {
    fileLabel_ = std::move(text);
    ports_.view.ShowFileName(fileLabel_);
}
