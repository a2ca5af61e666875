#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "key_stats.h"

// What the typing engine needs from the windows around it.

class TextMeasurer {
  public:
    virtual ~TextMeasurer() = default;
    // Width in pixels of the whole string in the display font.
    virtual int Width(std::string_view text) const = 0;
};

enum class Face { Triste, Normal, Sonrie };

// The texts and bars of the results panel.
struct Figures {
    std::string tiempo, ppm, errores, aciertos, nota, linea;
    std::string total = "Total:", lineaBar = "L\xEDnea:";
    int totalBarWidth = 0;
    int lineBarWidth = 0;
    std::optional<Face> face;  // left as it was when empty
    std::optional<int> grade;  // handed to the results window when present
};

// Marks the place of a typed character that has no Windows-1252 code in a message.
inline constexpr char kForeignKeyMark = '\x81';

class LessonView {
  public:
    virtual ~LessonView() = default;
    virtual void ShowLineToCopy(const std::string& chunk) = 0;
    virtual void ShowPreview(const std::string& text) = 0;
    // A kForeignKeyMark in the text stands for foreignKey (UTF-8).
    virtual void ShowError(const std::string& text, const std::string& foreignKey) = 0;
    virtual void ShowTypedStrip(const std::string& typedLog) = 0;
    virtual void ShowArrow(bool visible) = 0;
    virtual void MoveArrow(int x) = 0;  // from the left edge of the typed strip
    virtual void ShowExplanation(const std::string& text) = 0;
    virtual void ShowFileName(const std::string& text) = 0;
    virtual void ShowFigures(const Figures& figures) = 0;
};

enum class Cue { Acierto, Fallo };

class CuePlayer {
  public:
    virtual ~CuePlayer() = default;
    virtual void PlayCue(Cue cue) = 0;
};

class KeyboardGuide {
  public:
    virtual ~KeyboardGuide() = default;
    virtual void HighlightKey(unsigned char ch, bool fingerColours) = 0;
    virtual void SetKeypadLayout(bool keypad) = 0;
};

class HandsGuide {
  public:
    virtual ~HandsGuide() = default;
    virtual void ShowFingers(unsigned char ch, bool fingerColours) = 0;
    virtual void SetKeypadLayout(bool keypad) = 0;
};

class NumLockSwitch {
  public:
    virtual ~NumLockSwitch() = default;
    virtual void NumLockOn() = 0;
    virtual void NumLockOff() = 0;
};

class LessonClock {
  public:
    virtual ~LessonClock() = default;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual bool IsRunning() const = 0;
    // Milliseconds the clock has run in all; it stands still while the clock is stopped.
    virtual int64_t RunningMs() const { return 0; }
};

struct ExamResults {
    std::string originalText, typedMarkup, ppm, errores, nota;
};

// Modal windows and commands the engine's chain hands over to.
class LessonHost {
  public:
    virtual ~LessonHost() = default;
    virtual void ShowPauseBox() = 0;
    virtual void ShowLessonResults(int grade) = 0;
    virtual void ShowExamResults(const ExamResults& results) = 0;
    // "&Guardar avance" after a finished course lesson.
    virtual void SaveProgressAfterLesson() = 0;
    // After the results of adaptive practice lines, the lesson already cleared: the keys they
    // judged, for the practice to load its next lines.
    virtual void ContinueAdaptivePractice(const KeyStats& finished) = 0;
};
