#include "typing_engine.h"

#include <string_view>

#include "catalogue.h"
#include "line_layout.h"
#include "text_lines.h"

namespace {

constexpr unsigned char kTab = 9, kReturn = 13, kEsc = 27, kSpace = 32;

bool IsSpecialLetter(unsigned char c) {
    constexpr std::string_view kSpecial = "ÁÉÍÑÓÚáéíñóú";
    return kSpecial.find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

// The catalogue and the objects behind the ports are held by reference, so they must outlive the
// engine.
TypingEngine::TypingEngine(const Catalogue& catalogue, EnginePorts ports)
    : catalogue_(catalogue), ports_(ports), heldRules_(Catalogue::GeneralRules()) {}

void TypingEngine::FormKeyPress(const TypedKey& typed) {
    // Past the end of the line only while the lesson's end is under way.
    if (!state_.LessonActive() || state_.PosEnLinea > static_cast<int>(state_.CurrentLine.size()))
        return;
    if (!typed.IsForeign() && typed.code == kEsc) {
        Pause();
        return;
    }
    const auto expected = static_cast<unsigned char>(state_.CurrentLine[state_.PosEnLinea - 1]);
    if (typed.deadAccent != 0 && typed.deadAccent == expected) {
        // The text asks for the accent itself, which the dead key typed; the key after it
        // answers the next character.
        FormKeyPress(TypedKey::Char(typed.deadAccent));
        TypedKey after = typed;
        after.deadAccent = 0;
        FormKeyPress(after);
        return;
    }
    // Restarting a running clock on every key would keep it from ever ticking.
    if (!ports_.clock.IsRunning()) ports_.clock.Start();
    state_.ProgressSaved = false;
    TypedKey key = typed;
    const bool hit = KeyMatches(key, expected);
    const auto before = state_.PosEnLinea >= 2
                            ? static_cast<unsigned char>(state_.CurrentLine[state_.PosEnLinea - 2])
                            : static_cast<unsigned char>(0);
    lessonKeys_.Judged(expected, hit, ports_.clock.RunningMs(), before);
    if (hit)
        HandleHit(key);
    else
        HandleMiss(key);
    UpdateStats();
}

bool TypingEngine::KeyMatches(TypedKey& key, unsigned char expected) const {
    if (key.IsForeign()) return false;
    if (options_.acceptAnySpecialLetter && IsSpecialLetter(expected)) {
        key.code = expected;
        key.deadAccent = 0;
        return true;
    }
    if (key.deadAccent != 0) return false;
    return FoldCase(key.code) == FoldCase(expected);
}

// Besides A to Z, Ñ is the one capital folded: its lower-case form also lies 32 higher, as 'A'
// (65) becomes 'a' (97). Other accented capitals stay distinct from their small letters.
unsigned char TypingEngine::FoldCase(unsigned char c) const {
    if (options_.caseSensitive) return c;
    if ((c >= 'A' && c <= 'Z') || c == static_cast<unsigned char>('Ñ')) return c + 32;
    return c;
}

std::string TypingEngine::KeyDisplayName(const TypedKey& key) {
    std::string name;
    if (key.deadAccent != 0) name += static_cast<char>(key.deadAccent);
    if (key.IsForeign()) return name + kForeignKeyMark;
    switch (key.code) {
        case kTab:
            return name + "TAB";
        case kReturn:
            return name + "RETURN";
        case kSpace:
            return name + "ESPACIO";
        default:
            return name + static_cast<char>(key.code);
    }
}

// A key typed where no Windows-1252 character exists is recorded as '?', and so is a typed
// Return, Tab or Backspace: recorded as itself it would break or hide the line it stands in.
static char RecordedChar(const TypedKey& key) {
    return key.IsForeign() || key.code < 32 ? '?' : static_cast<char>(key.code);
}

// The cue goes out after the key's strip: the screen shows it within a millisecond, while the
// sound server adds its own latency to the cue anyway.
void TypingEngine::HandleHit(const TypedKey& key) {
    // Logged before ShowKeyResult, which counts the pairs in TypedLog to tell whether the chunk is
    // used up and measures them to place the arrow.
    state_.TypedLog += 'b';
    state_.TypedLog += RecordedChar(key);
    ShowKeyResult(key, true);
    ports_.cues.PlayCue(Cue::Acierto);
    ++state_.NAciertos;
    AdvanceAfterJudgedKey();
}

// In practice a miss leaves the position and TypedLog untouched, so the same character is asked
// again. In an exam the wrong character is logged and the lesson moves on as after a hit.
void TypingEngine::HandleMiss(const TypedKey& key) {
    if (!state_.ExamMode) {
        ShowKeyResult(key, false);
        ports_.cues.PlayCue(Cue::Fallo);
        ++state_.NErrores;
        return;
    }
    state_.TypedLog += 'm';
    state_.TypedLog += RecordedChar(key);
    ShowKeyResult(key, false);
    ports_.cues.PlayCue(Cue::Fallo);
    ++state_.NErrores;
    AdvanceAfterJudgedKey();
}

void TypingEngine::AdvanceAfterJudgedKey() {
    ++state_.PosEnLinea;
    if (state_.PosEnLinea > static_cast<int>(state_.CurrentLine.size())) NextLine();
}

void TypingEngine::ShowKeyResult(const TypedKey& key, bool hit) {
    const bool noKey = !key.IsForeign() && key.code == 0;
    const std::string& line = state_.CurrentLine;
    const int pos = state_.PosEnLinea;
    auto charAt = [&](int p) -> unsigned char {
        return p >= 1 && p <= static_cast<int>(line.size())
                   ? static_cast<unsigned char>(line[p - 1])
                   : 0;
    };
    unsigned char guide;
    if (hit || state_.ExamMode) {
        ports_.view.ShowError("", "");
        guide = noKey ? charAt(pos) : charAt(pos + 1);
        if (state_.ExamMode && !noKey) {
            // A typed "<" is data: its escape keeps it from opening a tag in the comparison.
            const char typed = RecordedChar(key);
            const std::string_view character =
                typed == '<' ? std::string_view("<<>") : std::string_view(&typed, 1);
            if (hit) {
                state_.LineTypedMarkup += character;
            } else {
                // A dead key and the letter it did not combine with: one wrong key of two signs.
                state_.LineTypedMarkup += "<C:red>";
                if (key.deadAccent != 0)
                    state_.LineTypedMarkup += static_cast<char>(key.deadAccent);
                state_.LineTypedMarkup += character;
                state_.LineTypedMarkup += "<C:lime>";
            }
        }
    } else {
        guide = charAt(pos);
        TypedKey expected = TypedKey::Char(guide);
        ports_.view.ShowError("Error: Ha pulsado \"" + KeyDisplayName(key) + "\" Pulse \"" +
                                  KeyDisplayName(expected) + "\"",
                              key.foreign);
    }
    // The shown chunk is used up when every one of its characters has been answered.
    if (!noKey && TypedKeyCount() >= static_cast<int>(shownChunk_.size()) && line.size() > 1) {
        state_.TypedLog.clear();
        ShowLineFrom(pos + 1);
    }
    PaintTypedStrip();
    ports_.view.MoveArrow(TypedWidth() + 1);
    if (options_.showHands) ports_.hands.ShowFingers(guide, options_.fingerColours);
    if (options_.showKeyboard) ports_.keyboard.HighlightKey(guide, options_.fingerColours);
}

// Files the finished line and its typed markup for the exam comparison, then moves to the next
// line that is not blank, or ends the lesson if none is left.
void TypingEngine::NextLine() {
    if (!state_.CurrentLine.empty()) state_.ExamOriginalText += state_.CurrentLine + '\r';
    if (!state_.LineTypedMarkup.empty()) state_.ExamTypedMarkup += state_.LineTypedMarkup + "</>";
    state_.LineTypedMarkup.clear();
    state_.PosEnLinea = 1;
    // The step comes before the test, so the current line is always left. NLinea counts from 1,
    // hence the index NLinea - 1.
    do {
        ++state_.NLinea;
    } while (state_.NLinea <= state_.LineCount() && IsBlank(state_.LessonLines[state_.NLinea - 1]));
    if (state_.NLinea > state_.LineCount()) {
        // Brought back to the last line, so that NLinea does not stay past the end of the lesson
        // when EndOfLesson runs.
        state_.NLinea = state_.LineCount();
        EndOfLesson();
        return;
    }
    state_.CurrentLine = Trim(state_.LessonLines[state_.NLinea - 1]);
    ShowLineFrom(1);
    // Cleared before the first character is shown, so the keys of the line before cannot
    // count towards the new chunk.
    state_.TypedLog.clear();
    ClearTypedStrip();
    ports_.view.MoveArrow(1);
    // An empty key sets the guides to the first character without counting as typed.
    ShowKeyResult(TypedKey{}, true);
    PaintTypedStrip();
}

std::string TypingEngine::TypedChars() const {
    std::string chars;
    chars.reserve(state_.TypedLog.size() / 2);
    // The characters stand at the odd indexes, after their marks: "bamx" gives "ax".
    for (std::size_t i = 1; i < state_.TypedLog.size(); i += 2) chars += state_.TypedLog[i];
    return chars;
}

int TypingEngine::TypedWidth() const {
    if (state_.TypedLog.empty()) return 0;
    return ports_.measurer.Width(TypedChars());
}

unsigned char TypingEngine::NextCharacter() const {
    const int pos = state_.PosEnLinea;
    if (pos < 1 || pos > static_cast<int>(state_.CurrentLine.size())) return 0;
    return static_cast<unsigned char>(state_.CurrentLine[pos - 1]);
}

void TypingEngine::ShowLineFrom(int start) {
    const std::string& line = state_.CurrentLine;
    std::string_view from;
    if (start >= 1 && start <= static_cast<int>(line.size()))
        from = std::string_view(line).substr(static_cast<std::size_t>(start - 1));
    const int limit = ChunkWidthLimit(typingAreaWidth_);
    Chunk shown = FitChunk(from, limit, options_.keepWordsWhole, ports_.measurer);
    // Once the rest of this line fits, the preview takes the following line. NLinea counts from 1,
    // so as an index it already points one line further.
    if (!from.empty() && shown.rest.empty() && state_.NLinea < state_.LineCount())
        shown.rest = TrimmedView(state_.LessonLines[state_.NLinea]);
    shownChunk_ = shown.chunk;
    ports_.view.ShowLineToCopy(shownChunk_);
    ports_.view.ShowPreview(
        std::string(FitChunk(shown.rest, limit, options_.keepWordsWhole, ports_.measurer).chunk));
}

void TypingEngine::SetTypingAreaWidth(int width) {
    typingAreaWidth_ = width;
    RecutShownLine();
}

void TypingEngine::RecutShownLine() {
    if (!state_.LessonActive() || state_.CurrentLine.empty()) return;
    // Each logged key moved the position by one since the chunk began, so the difference is the
    // chunk's first character: position 45 with 4 keys logged gives 41. The log is kept, as the
    // start does not change.
    ShowLineFrom(state_.PosEnLinea - TypedKeyCount());
}

// A new font changes the widths. If the shown chunk is used up or no longer fits between the
// borders, a new one is cut at the current position and the strip starts empty. Otherwise the
// chunk stays, and just the strip and arrow are placed again.
void TypingEngine::FontChanged() {
    if (state_.LessonActive() && !state_.CurrentLine.empty() &&
        (TypedKeyCount() >= static_cast<int>(shownChunk_.size()) ||
         ports_.measurer.Width(shownChunk_) >= typingAreaWidth_ - 2 * kTypingAreaBorder)) {
        state_.TypedLog.clear();
        ClearTypedStrip();
        ShowLineFrom(state_.PosEnLinea);
    }
    PaintTypedStrip();
    ports_.view.MoveArrow(TypedWidth() + 1);
}

void TypingEngine::ClearTypedStrip() { ports_.view.ShowTypedStrip(""); }

void TypingEngine::PaintTypedStrip() { ports_.view.ShowTypedStrip(state_.TypedLog); }
