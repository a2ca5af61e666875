/*
 * Shows one letter at a time and scores it when the next replaces it. Key only turns the colour to
 * Hit and plays a cue; the following Tick reads that colour, counts the point, sets the interval
 * from the new net score and then draws another letter and its place. The colour is thus the only
 * link between a key and the score.
 */
#include "slippery_game.h"

#include <algorithm>
#include <array>

#include "letter_sources.h"

namespace {

// Bases are in milliseconds before the level is added: net 12 at Normal gives 1800 + 300 = 2100. A
// net score outside -10 to 100 matches no band and leaves interval_ as it was.
constexpr std::array<IntervalBand, 11> kBands = {{{-10, 4, 2000},
                                                  {5, 10, 1900},
                                                  {11, 15, 1800},
                                                  {16, 20, 1700},
                                                  {21, 30, 1600},
                                                  {31, 35, 1500},
                                                  {36, 40, 1400},
                                                  {41, 45, 1300},
                                                  {46, 50, 1200},
                                                  {51, 55, 1100},
                                                  {56, 100, 1000}}};

}  // namespace

SlipperyGame::SlipperyGame(RandomSource& random, CuePlayer& cues, const PlayMeasurer& measurer)
    : random_(random), cues_(cues), measurer_(measurer) {}

void SlipperyGame::FormShow() { letter_.clear(); }

void SlipperyGame::ButtonComenzarClick() {
    board_.Reset();
    running_ = true;
}

void SlipperyGame::ButtonTerminarClick() {
    running_ = false;
    endShown_ = false;
}

void SlipperyGame::FormClose() {
    if (running_) ButtonTerminarClick();
}

std::optional<std::string> SlipperyGame::Tick() {
    if (!running_) return std::nullopt;
    // Scoring has to come before colour_ is set back to Waiting below, or a hit would be counted
    // as a miss.
    if (LetterHit()) {
        ++board_.positives;
    } else {
        ++board_.negatives;
        cues_.PlayCue(Cue::Fallo);
    }
    board_.UpdateBest();
    lines_.positives = "Puntos positivos:\t" + std::to_string(board_.positives);
    lines_.negatives = "Puntos negativos:\t" + std::to_string(board_.negatives);
    lines_.total = "Total:\t" + std::to_string(board_.Net());
    lines_.best = "Puntuación máxima alcanzada: " + std::to_string(board_.best);
    if (auto interval = IntervalFor(kBands, board_.Net(), settings.level)) interval_ = *interval;

    // The choice is made after scoring, so the letter just left still counts when the settings are
    // refused and the timer stops.
    const LetterSetChoice choice = ChooseLetterSet(settings.allLetters, settings.ownLetters);
    if (choice.Refused()) {
        running_ = false;
        return choice.refusal;
    }
    letter_ = RandomLetter(choice.set, random_);
    colour_ = LetterColour::Waiting;
    // A letter wider or taller than the area lands at its edge instead of off it.
    left_ = random_.Below(std::max(1, measurer_.AreaWidth() - measurer_.TextWidth(letter_)));
    // The bottom panel's 83 pixels are kept free: an area 500 high and a letter 100 high leave
    // 317, so top_ is 0 to 316.
    top_ = random_.Below(
        std::max(1, measurer_.AreaHeight() - measurer_.TextHeight() - kBottomPanelHeight));
    endShown_ = true;
    return std::nullopt;
}

void SlipperyGame::Key(unsigned char ch) {
    // Pressing the right key again still earns a single point, and a wrong key after it plays
    // Fallo without undoing the hit. An empty letter_ is tested first because it has no character
    // to compare.
    if (!letter_.empty() && SameLetter(ch, static_cast<unsigned char>(letter_[0]))) {
        colour_ = LetterColour::Hit;
        cues_.PlayCue(Cue::Acierto);
    } else {
        cues_.PlayCue(Cue::Fallo);
    }
}
