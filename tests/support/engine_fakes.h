/*
 * Test doubles for the ports of the typing engine, so that a test runs it with no window and no
 * real clock. A test types through EngineFixture, the engine calls the fakes, and these keep what
 * they were told in public members that the test reads afterwards. The fake time is a plain number
 * that the test sets. One link joins two fakes: the host reads the view's error text at the moment
 * results are shown.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "lesson_ports.h"
#include "typing_engine.h"

// Every character is charWidth pixels wide.
class FixedWidthMeasurer : public TextMeasurer {
  public:
    // Counts bytes, not letters: 3 bytes give 30 pixels at the default charWidth, and a letter
    // that takes two bytes counts as two.
    int Width(std::string_view text) const override {
        return charWidth * static_cast<int>(text.size());
    }
    int charWidth = 10;
};

// Keeps the latest value of each call only, so a test that cares about a passing state must look
// before typing on.
class RecordingView : public LessonView {
  public:
    void ShowLineToCopy(const std::string& chunk) override { lineToCopy = chunk; }
    void ShowPreview(const std::string& text) override { preview = text; }
    void ShowError(const std::string& text, const std::string& foreign) override {
        error = text;
        foreignKey = foreign;
    }
    void ShowTypedStrip(const std::string& log) override { typedStrip = log; }
    void ShowArrow(bool visible) override { arrowVisible = visible; }
    void MoveArrow(int x) override { arrowX = x; }
    void ShowExplanation(const std::string& text) override { explanation = text; }
    void ShowFileName(const std::string& text) override { fileName = text; }
    void ShowFigures(const Figures& f) override { figures = f; }

    std::string lineToCopy, preview, error, foreignKey, typedStrip, explanation, fileName;
    bool arrowVisible = false;
    int arrowX = 0;
    Figures figures;
};

class RecordingCues : public CuePlayer {
  public:
    void PlayCue(Cue cue) override { played.push_back(cue); }
    std::vector<Cue> played;
};

// One object plays three ports, so that layout changes and NumLock changes land in the same list,
// calls, and their order can be checked.
class RecordingGuides : public KeyboardGuide, public HandsGuide, public NumLockSwitch {
  public:
    void HighlightKey(unsigned char ch, bool) override { keys.push_back(ch); }
    void ShowFingers(unsigned char ch, bool) override { fingers.push_back(ch); }
    void SetKeypadLayout(bool keypad) override { calls.push_back(keypad ? "keypad" : "main"); }
    void NumLockOn() override { calls.push_back("numlock on"); }
    void NumLockOff() override { calls.push_back("numlock off"); }
    std::vector<unsigned char> keys, fingers;
    std::vector<std::string> calls;
};

// Start and Stop leave ms alone, and starts also counts a Start made while already running.
class FakeClock : public LessonClock {
  public:
    void Start() override {
        running = true;
        ++starts;
    }
    void Stop() override { running = false; }
    bool IsRunning() const override { return running; }
    int64_t RunningMs() const override { return ms; }
    bool running = false;
    int starts = 0;
    int64_t ms = 0;
};

class RecordingHost : public LessonHost {
  public:
    void ShowPauseBox() override { ++pauses; }
    void ShowLessonResults(int grade) override {
        lessonResults.push_back(grade);
        // Copied now because a later ShowError would overwrite it; skipped while no view is
        // attached.
        if (view) messageAtResults = view->error;
    }
    void ShowExamResults(const ExamResults& r) override {
        examResults.push_back(r);
        if (view) messageAtResults = view->error;
    }
    void SaveProgressAfterLesson() override {
        ++saves;
        if (onSave) onSave();
    }
    void ContinueAdaptivePractice(const KeyStats& finished) override {
        adaptiveFinished.push_back(finished);
        // The statistics are stored before the callback runs, so it can already read them; an
        // empty std::function would throw if called.
        if (onAdaptiveEnd) onAdaptiveEnd();
    }
    int pauses = 0, saves = 0;
    std::vector<KeyStats> adaptiveFinished;
    std::function<void()> onAdaptiveEnd;
    std::vector<int> lessonResults;
    std::vector<ExamResults> examResults;
    const RecordingView* view = nullptr;
    std::string messageAtResults;
    std::function<void()> onSave;  // what the main window does on a lesson-end save
};

// An engine wired to recording fakes, with a typing area 400 pixels wide (38 characters fit).
// A test of the real NumLock switch passes its own.
struct EngineFixture {
    explicit EngineFixture(const Catalogue& catalogue, NumLockSwitch* numLock = nullptr)
        : engine(catalogue,
                 {measurer, view, cues, guides, guides, numLock ? *numLock : guides, clock, host}) {
        engine.SetTypingAreaWidth(400);
        host.view = &view;
    }
    void Type(std::string_view text) {
        // The cast keeps bytes above 127 positive: 0xF1 arrives as 241, not as -15 where char is
        // signed.
        for (char c : text) engine.FormKeyPress(TypedKey::Char(static_cast<unsigned char>(c)));
    }

    FixedWidthMeasurer measurer;
    RecordingView view;
    RecordingCues cues;
    RecordingGuides guides;
    FakeClock clock;
    RecordingHost host;
    // Declared last, so the fakes exist before the engine is built on them and outlive it.
    TypingEngine engine;
};
