// FitChunk on any line, limit and measurer, including one whose sums wrap around past the
// largest int: the chunk and the rest always make up the text, a non-empty text always gives at
// least one character, and with a measurer that never shrinks the chunk is the longest start
// that fits.
#include <cstdio>
#include <cstdlib>

#include "fuzz_input.h"
#include "lesson_ports.h"
#include "line_layout.h"

namespace {

// Each byte is as wide as its value times the step; the sum wraps as unsigned arithmetic does,
// so a wide enough text measures negative.
class StepMeasurer : public TextMeasurer {
  public:
    explicit StepMeasurer(uint32_t step) : step_(step) {}
    int Width(std::string_view text) const override {
        uint32_t sum = 0;
        for (char c : text) sum += (static_cast<unsigned char>(c) + 1u) * step_;
        return static_cast<int>(sum);
    }

  private:
    uint32_t step_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const int32_t limit = input.Int32();
    const uint8_t mode = input.Byte();
    const bool keepWordsWhole = mode & 1;
    const bool wraps = mode & 2;
    const uint32_t step = wraps ? static_cast<uint32_t>(input.Int32()) : 1 + input.Byte() % 16;
    const std::string text = input.Rest();
    const StepMeasurer measurer(step);

    const Chunk cut = FitChunk(text, limit, keepWordsWhole, measurer);
    // Both parts are views of the text itself, back to back.
    FUZZ_CHECK(cut.chunk.size() + cut.rest.size() == text.size());
    if (!text.empty()) {
        FUZZ_CHECK(cut.chunk.data() == text.data());
        FUZZ_CHECK(cut.rest.data() == text.data() + cut.chunk.size());
    }
    FUZZ_CHECK(text.empty() == cut.chunk.empty());
    if (wraps || keepWordsWhole || text.empty()) return 0;
    // Widths grow with every character here (no wrap: at most 256 * 16 per byte).
    if (text.size() > 100000) return 0;
    if (cut.chunk.size() > 1) FUZZ_CHECK(measurer.Width(cut.chunk) < limit);
    if (!cut.rest.empty() && measurer.Width(cut.chunk) < limit)
        FUZZ_CHECK(measurer.Width(std::string_view(text).substr(0, cut.chunk.size() + 1)) >= limit);
    return 0;
}
