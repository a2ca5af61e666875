/*
 * Runs the rules of the falling groups without any drawing or timers of its own. Start picks the
 * letter set, resets the state through FormShow and deals the texts; from then on Tick moves one
 * group and Key matches typing against all five. A hit or a loss renews the group, and losses
 * raise the water until GameOver stops the fall. The wave moves on its own and does not depend on
 * falling_.
 */
#include "rain_game.h"

RainGame::RainGame(const WordSource& words, RandomSource& random, CuePlayer& cues)
    : words_(words), random_(random), cues_(cues) {
    for (FallingGroup& group : groups_) group.top = -kGroupHeight;
}

void RainGame::FormShow() {
    ButtonTerminarClick();
    // Reseeding comes before the speeds and texts are drawn, so a fixed seed repeats the whole
    // game.
    random_.Reseed();
    for (FallingGroup& group : groups_) group.top = -kGroupHeight;
    water_ = kStartWater;
    for (int i = 0; i < kGroupCount; ++i) NewFallSpeed(i);
    gameOver_ = false;
    hits_ = lost_ = 0;
    waveRunning_ = true;
}

std::optional<std::string> RainGame::Start() {
    // A refusal returns before anything is reset. With real words letterSet_ keeps its earlier
    // value, which NewGroup falls back on.
    if (!settings.realWords) {
        LetterSetChoice choice = ChooseLetterSet(settings.allLetters, settings.ownLetters);
        if (choice.Refused()) return choice.refusal;
        letterSet_ = std::move(choice.set);
    }
    FormShow();
    falling_ = true;
    for (FallingGroup& group : groups_) {
        group.text = NewGroup();
        group.shade = 0;
    }
    return std::nullopt;
}

void RainGame::ButtonTerminarClick() { falling_ = false; }

void RainGame::FormClose() {
    ButtonTerminarClick();
    waveRunning_ = false;
}

int RainGame::FallBonus(int net) {
    // Integer division makes the steps: net 49 gives 5 / 3 = 1, net 50 gives 6 / 3 = 2 and net 80
    // gives 3. Low and negative scores stay at 1.
    const int bonus = (net / 10 + 1) / 3;
    return bonus < 1 ? 1 : bonus;
}

ShadeColour RainGame::Shade(int lettersMatched) {
    static constexpr ShadeColour kShades[] = {{0, 0, 255},     {85, 85, 255},   {136, 136, 255},
                                              {170, 170, 255}, {204, 204, 255}, {238, 238, 255}};
    return kShades[lettersMatched < 0 || lettersMatched > 5 ? 0 : lettersMatched];
}

void RainGame::Tick(int i) {
    if (!falling_ || i < 0 || i >= kGroupCount) return;
    FallingGroup& group = groups_[static_cast<size_t>(i)];
    group.top += group.fallSpeed + FallBonus(hits_ - lost_);
    // The group's middle decides: with the water at 25, it is lost once top + 22 reaches 264, so
    // at top 242.
    if (group.top + kGroupHeight / 2 >= kPlayHeight - water_) GroupLost(i);
}

void RainGame::WaveTick() {
    // The step turns only at the ends, so waveLeft_ runs from -25 up to 1 and back in steps of 2.
    if (waveLeft_ >= 0) waveStep_ = -2;
    if (waveLeft_ <= kWaveStart) waveStep_ = 2;
    waveLeft_ += waveStep_;
}

void RainGame::Key(unsigned char ch) {
    cues_.PlayCue(Cue::Acierto);
    typed_ += static_cast<char>(ch);
    for (int i = 0; i < kGroupCount; ++i) {
        FallingGroup& group = groups_[static_cast<size_t>(i)];
        group.shade = 0;
        // Compares the first k letters of the group with the last k typed, shortest first: for
        // "casa" after "xca", k = 1 fails and k = 2 matches, so shade is 2.
        for (size_t k = 1; k <= 5; ++k) {
            const std::string_view start = std::string_view(group.text).substr(0, k);
            const std::string_view end =
                std::string_view(typed_).substr(typed_.size() > k ? typed_.size() - k : 0);
            if (!start.empty() && start == end) {
                group.shade = static_cast<int>(k);
                break;
            }
        }
        // GroupHit empties typed_, so one key completes at most one group; when two share a text,
        // the lower index wins.
        if (!group.text.empty() && typed_.find(group.text) != std::string::npos) GroupHit(i);
    }
}

std::string RainGame::NewGroup() {
    if (settings.realWords)
        if (auto word = words_.RandomWordOfLength(settings.groupSize, random_)) return *word;
    return RandomGroup(letterSet_, settings.groupSize, random_);
}

void RainGame::NewFallSpeed(int i) {
    int& speed = groups_[static_cast<size_t>(i)].fallSpeed;
    switch (settings.level) {
        case GameLevel::Novato:
            speed = 1;
            break;
        case GameLevel::Normal:
            speed = 1 + random_.Below(5);
            break;
        case GameLevel::Experto:
            speed = 1 + random_.Below(10);
            break;
    }
}

void RainGame::Renew(int i) {
    FallingGroup& group = groups_[static_cast<size_t>(i)];
    group.shade = 0;
    group.top = -kGroupHeight;
    group.text = NewGroup();
}

void RainGame::GroupHit(int i) {
    Renew(i);
    ++hits_;
    typed_.clear();
    NewFallSpeed(i);
}

void RainGame::GroupLost(int i) {
    Renew(i);
    ++lost_;
    RaiseWater();
    NewFallSpeed(i);
    cues_.PlayCue(Cue::Fallo);
}

void RainGame::RaiseWater() {
    // From 25 in steps of 10, the 27th loss brings the water to 295 and ends the game.
    water_ += 10;
    if (water_ >= kPlayHeight) GameOver();
}

void RainGame::GameOver() {
    falling_ = false;
    gameOver_ = true;
    water_ = kPlayHeight + kWaveHeight;
}
