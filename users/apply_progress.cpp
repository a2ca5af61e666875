/*
 * Checks a saved typing position against the course and then moves the engine to it.
 * ApplyUserProgress relies on ProgressIsUsable for every index it uses later, so the check comes
 * before the first change to the engine.
 */
#include "apply_progress.h"

#include "catalogue.h"
#include "text_lines.h"
#include "typing_engine.h"

bool ProgressIsUsable(const UserProgress& p, const Catalogue& catalogue) {
    if (p.NCurso < 0 || p.NCurso >= kPackCount) return false;
    if (p.NLeccion < 1 || p.NLeccion > kLessonsPerPack) return false;
    if (p.NAciertos < 0 || p.NErrores < 0 || p.NSegundos < 0) return false;
    // NCurso and NLeccion serve as indexes here, so their ranges must have been checked above.
    std::vector<std::string> lines =
        SplitLines(catalogue.Pack(p.NCurso).PackBodies[p.NLeccion - 1]);
    PrepareLines(lines);
    if (lines.empty()) return false;
    if (p.NLinea == 0 && p.PosEnLinea == 0) return true;
    if (p.NLinea < 1 || p.NLinea > static_cast<int32_t>(lines.size())) return false;
    // Measured after Trim because CurrentLine is trimmed too; a blank line therefore has no usable
    // position.
    const std::string line = Trim(lines[p.NLinea - 1]);
    return p.PosEnLinea >= 1 && p.PosEnLinea <= static_cast<int32_t>(line.size());
}

bool ApplyUserProgress(TypingEngine& engine, const UserProgress& progress,
                       const std::function<void(int pack)>& checkPackItem) {
    if (!ProgressIsUsable(progress, engine.Lessons())) return false;
    const bool atLessonStart = progress.NLinea == 0;

    if (checkPackItem) checkPackItem(progress.NCurso);
    engine.SwitchPack(progress.NCurso);
    engine.LoadBuiltInLesson(progress.NLeccion - 1);

    // Filled in only after the pack and lesson are loaded, so that loading cannot overwrite the
    // restored counters and position.
    LessonState& state = engine.State();
    state.CurrentUser = progress.Name;
    state.NLeccion = progress.NLeccion;
    state.NAciertos = progress.NAciertos;
    state.NErrores = progress.NErrores;
    state.NSegundos = progress.NSegundos;
    state.NLinea = atLessonStart ? 1 : progress.NLinea;
    state.PosEnLinea = atLessonStart ? 1 : progress.PosEnLinea;
    state.NCurso = progress.NCurso;

    state.CurrentLine = Trim(state.LessonLines[state.NLinea - 1]);
    engine.ShowLineFrom(state.PosEnLinea);
    // The characters typed before the save are not shown again.
    state.TypedLog.clear();
    engine.ShowKeyResult(TypedKey{}, true);
    engine.UpdateStats();
    return true;
}
