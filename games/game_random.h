#pragma once

#include <cstdint>
#include <optional>
#include <random>

// The games' source of chance, injected so that tests can fix or script every draw.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // A uniformly drawn integer 0 ... n - 1; 0 when n < 1.
    virtual int Below(int n) = 0;
    // Starts a new sequence: from the clock in the program.
    virtual void Reseed() = 0;
};

// The program's one generator. With a fixed seed every reseed starts the same sequence again,
// so a window test plays the same game on every run.
class GameRandom : public RandomSource {
  public:
    GameRandom();
    explicit GameRandom(std::uint32_t fixedSeed);

    int Below(int n) override;
    void Reseed() override;

  private:
    std::optional<std::uint32_t> fixedSeed_;
    std::mt19937 engine_;
};
