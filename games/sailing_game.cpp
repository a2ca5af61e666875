/*
 * Grows a row of letters by one at each Tick and removes the first when Key matches it. Tick also
 * sets the row's height and derives the next interval from the net score, and stops the game when
 * the row is as wide as the area. Key updates the score and its lines, and calls Tick itself when
 * the row is too short. Both do nothing unless ButtonComenzarClick has started a game.
 */
#include "sailing_game.h"

#include <array>

#include "letter_sources.h"

namespace {

// The bands join without gaps, so a net score from -100 to 100 matches exactly one. At Experto the
// shortest interval is 250 - 200 = 50.
constexpr std::array<IntervalBand, 10> kBands = {{{-100, 4, 1000},
                                                  {5, 10, 800},
                                                  {11, 15, 650},
                                                  {16, 20, 550},
                                                  {21, 30, 500},
                                                  {31, 35, 450},
                                                  {36, 40, 400},
                                                  {41, 50, 350},
                                                  {51, 60, 300},
                                                  {61, 100, 250}}};

constexpr std::array<int, 6> kBobbing = {-10, 10, 30, 50, 30, 10};

}  // namespace

SailingGame::SailingGame(RandomSource& random, CuePlayer& cues, const PlayMeasurer& measurer)
    : random_(random), cues_(cues), measurer_(measurer) {
    random_.Reseed();
}

void SailingGame::FormShow() { row_.clear(); }

void SailingGame::ButtonComenzarClick() {
    board_.Reset();
    row_.clear();
    running_ = true;
}

void SailingGame::ButtonTerminarClick() {
    running_ = false;
    endShown_ = false;
}

void SailingGame::FormClose() {
    if (running_) ButtonTerminarClick();
}

std::optional<std::string> SailingGame::Tick() {
    if (!running_) return std::nullopt;
    // The settings are read again at each tick, so a change during play takes effect with the next
    // letter, or stops the game.
    const LetterSetChoice choice = ChooseLetterSet(settings.allLetters, settings.ownLetters);
    if (choice.Refused()) {
        running_ = false;
        return choice.refusal;
    }
    row_ += RandomLetter(choice.set, random_);
    ++ticks_;
    // ticks_ is raised first, so the very first tick uses index 1, height 10. A new start does not
    // reset the count.
    rowTop_ = kBobbing[static_cast<size_t>(ticks_ % 6)];
    if (auto interval = IntervalFor(kBands, board_.Net(), settings.level)) interval_ = *interval;
    endShown_ = true;
    // This must follow endShown_ = true, because ButtonTerminarClick clears the flag when the row
    // is full.
    if (measurer_.TextWidth(row_) >= measurer_.AreaWidth()) ButtonTerminarClick();
    return std::nullopt;
}

std::optional<std::string> SailingGame::Key(unsigned char ch) {
    if (!running_) return std::nullopt;
    // Two letters are required so that a hit still leaves one in the row. Each Tick may refuse the
    // letters or end the game by width, hence both checks.
    while (row_.size() < 2) {
        if (auto refusal = Tick()) return refusal;
        if (!running_) return std::nullopt;
    }
    if (SameLetter(ch, static_cast<unsigned char>(row_[0]))) {
        cues_.PlayCue(Cue::Acierto);
        row_.erase(0, 1);
        ++board_.positives;
        lines_.positives = "Puntos positivos:\t" + std::to_string(board_.positives);
    } else {
        cues_.PlayCue(Cue::Fallo);
        ++board_.negatives;
        lines_.negatives = "Puntos negativos:\t" + std::to_string(board_.negatives);
    }
    // best is updated before its line is built, so a new record shows at once.
    board_.UpdateBest();
    lines_.total = "Total:\t" + std::to_string(board_.Net());
    lines_.best = "Puntación máxima alcanzada: " + std::to_string(board_.best);
    return std::nullopt;
}
