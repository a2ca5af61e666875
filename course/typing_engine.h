#pragma once

#include <optional>
#include <string>
#include <vector>

#include "key_stats.h"
#include "lesson_ports.h"
#include "lesson_state.h"

class Catalogue;

// One typed character: a Windows-1252 code, or (foreign not empty) a character without one,
// which is always an error.
struct TypedKey {
    unsigned char code = 0;
    std::string foreign;  // UTF-8
    // The accent of a dead key pressed just before that did not combine with this key. The two
    // are one attempt at an accented letter: judged, timed and counted once.
    unsigned char deadAccent = 0;

    static TypedKey Char(unsigned char c) { return {c, {}}; }
    bool IsForeign() const { return !foreign.empty(); }
};

struct EnginePorts {
    const TextMeasurer& measurer;
    LessonView& view;
    CuePlayer& cues;
    KeyboardGuide& keyboard;
    HandsGuide& hands;
    NumLockSwitch& numLock;
    LessonClock& clock;
    LessonHost& host;
};

// Judges every key against the lesson, moves the display along the lines, keeps the figures
// and runs the loading and the end of lessons. The windows only forward events to it.
class TypingEngine {
  public:
    TypingEngine(const Catalogue& catalogue, EnginePorts ports);

    LessonState& State() { return state_; }
    const LessonState& State() const { return state_; }
    CourseOptions& Options() { return options_; }
    const CourseOptions& Options() const { return options_; }
    const Catalogue& Lessons() const { return catalogue_; }

    // Keys.
    void FormKeyPress(const TypedKey& key);
    bool KeyMatches(TypedKey& key, unsigned char expected) const;
    unsigned char FoldCase(unsigned char c) const;
    static std::string KeyDisplayName(const TypedKey& key);
    void NextLine();
    void ShowKeyResult(const TypedKey& key, bool hit);
    std::string TypedChars() const;
    int TypedWidth() const;
    // The character at PosEnLinea, 0 when no lesson is active.
    unsigned char NextCharacter() const;

    // Display of the current line.
    void ShowLineFrom(int start);
    void SetTypingAreaWidth(int width);
    void RecutShownLine();
    void FontChanged();

    // Loading.
    void ResetLesson();
    void LoadBuiltInLesson(int index);
    // Returns the message for the learner (Windows-1252) when the file cannot be read or is not
    // text; a file that is not text leaves the current lesson as it was.
    std::optional<std::string> LoadTextFile(const std::string& path, bool asExam);
    // A text made by the program, typed as an own lesson: no progress is saved for it.
    void LoadOwnText(const std::string& text, std::string label, std::string explanation);
    // Lines of "Práctica adaptativa": an own lesson whose end asks the host for the next lines.
    void LoadAdaptiveLines(const std::string& text, std::string explanation);
    void StartExam(int number);
    void ChoosePack(int pack);
    void SwitchPack(int pack);
    int CurrentPack() const { return currentPack_; }
    void SwapExplanationWithRules();
    // Built-in explanations read as on this keyboard layout ("es", "latam") from now on; the
    // one of the lesson loaded changes at once.
    void SetExplanationLayout(std::string layout);

    // Figures, clock and the end of a lesson.
    void UpdateStats();
    void ClockTick();
    void Pause();
    void EndOfLesson();
    const Figures& CurrentFigures() const { return figures_; }
    const std::string& FileLabel() const { return fileLabel_; }
    // Every key judged since the lesson was loaded.
    const KeyStats& LessonKeys() const { return lessonKeys_; }

  private:
    // Prepares the lines and shows the first one, with its explanation and file label.
    void StartTyping(std::vector<std::string> lines, std::string explanation, std::string label);
    void HandleHit(const TypedKey& key);
    void HandleMiss(const TypedKey& key);
    void AdvanceAfterJudgedKey();
    void ClearTypedStrip();
    void PaintTypedStrip();
    void ShowExplanation(std::string text);
    void ShowFileLabel(std::string text);
    int TypedKeyCount() const { return static_cast<int>(state_.TypedLog.size() / 2); }

    const Catalogue& catalogue_;
    EnginePorts ports_;
    LessonState state_;
    CourseOptions options_;
    int currentPack_ = 0;
    int typingAreaWidth_ = 0;
    std::string shownChunk_;
    std::string explanation_;
    std::string heldRules_;
    std::string explanationLayout_ = "es";
    std::string fileLabel_;
    Figures figures_;
    int handedGrade_ = 0;
    KeyStats lessonKeys_;
};
