/*
 * Keeps the figures current while the clock runs and closes a lesson: results are shown first,
 * then the next lesson is loaded or the state is reset.
 */
#include "catalogue.h"
#include "statistics.h"
#include "typing_engine.h"

void TypingEngine::UpdateStats() {
    Figures figures = ComputeFigures(state_);
    // Has to come before figures_ is replaced, or the last face would be lost.
    if (!figures.face) figures.face = figures_.face;
    // A text that ends before any line hands 0, so its report matches its "Nota 0".
    handedGrade_ = figures.grade.value_or(0);
    figures_ = std::move(figures);
    ports_.view.ShowFigures(figures_);
}

void TypingEngine::ClockTick() {
    ++state_.NSegundos;
    UpdateStats();
}

void TypingEngine::Pause() {
    if (!state_.LessonActive()) return;
    ports_.clock.Stop();
    ports_.host.ShowPauseBox();
    // Runs as soon as ShowPauseBox returns, so the box must hold the call while the pause lasts.
    ports_.clock.Start();
}

void TypingEngine::EndOfLesson() {
    UpdateStats();
    ports_.clock.Stop();
    ports_.view.ShowError("Ha finalizado. " + fileLabel_, "");
    if (state_.ExamMode)
        ports_.host.ShowExamResults({state_.ExamOriginalText, state_.ExamTypedMarkup, figures_.ppm,
                                     figures_.errores, figures_.nota});
    else
        ports_.host.ShowLessonResults(handedGrade_);
    if (state_.NLeccion >= 1 && state_.NLeccion < kLessonsPerPack && !state_.CurrentUser.empty()) {
        // NLeccion counts from 1 and the index from 0, so after lesson 3, index 3 loads lesson 4.
        LoadBuiltInLesson(state_.NLeccion);
        ports_.host.SaveProgressAfterLesson();
    } else if (state_.AdaptivePractice) {
        // Copied because ResetLesson clears lessonKeys_.
        const KeyStats finished = lessonKeys_;
        ResetLesson();
        ports_.host.ContinueAdaptivePractice(finished);
    } else {
        ResetLesson();
    }
}
