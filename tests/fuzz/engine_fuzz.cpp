// A lesson made of any bytes, typed with any keys: the engine never leaves its line, and the
// same lesson typed back exactly ends with no error.
#include <cstdio>
#include <cstdlib>

#include "engine_fakes.h"
#include "fuzz_input.h"
#include "small_catalogue.h"
#include "text_lines.h"

namespace {

void CheckPlace(const TypingEngine& engine) {
    const LessonState& s = engine.State();
    if (!s.LessonActive()) return;
    FUZZ_CHECK(s.NLinea >= 1 && s.NLinea <= s.LineCount());
    FUZZ_CHECK(s.PosEnLinea >= 1 && s.PosEnLinea <= static_cast<int>(s.CurrentLine.size()) + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const Catalogue catalogue = SmallCatalogue();
    FuzzInput input(data, size);
    const uint8_t mode = input.Byte();
    const std::string lesson = input.Bytes(input.Byte() * 4u);
    const std::string keys = input.Rest();

    EngineFixture fixture(catalogue);
    fixture.engine.SetTypingAreaWidth(40 + mode);
    fixture.engine.Options().caseSensitive = mode & 1;
    fixture.engine.Options().keepWordsWhole = mode & 2;
    fixture.engine.Options().acceptAnySpecialLetter = mode & 4;
    fixture.engine.LoadOwnText(lesson, "fuzz", "");
    for (char c : keys) {
        fixture.engine.FormKeyPress(TypedKey::Char(static_cast<unsigned char>(c)));
        CheckPlace(fixture.engine);
    }

    // Typed back exactly, a lesson without Esc ends with every key a hit.
    std::vector<std::string> lines = SplitLines(lesson);
    PrepareLines(lines);
    if (lines.empty() || lesson.find('\x1b') != std::string::npos) return 0;
    EngineFixture exact(catalogue);
    exact.engine.SetTypingAreaWidth(40 + mode);
    exact.engine.LoadOwnText(lesson, "fuzz", "");
    for (const std::string& line : lines)
        for (char c : line) {
            exact.engine.FormKeyPress(TypedKey::Char(static_cast<unsigned char>(c)));
            CheckPlace(exact.engine);
        }
    FUZZ_CHECK(exact.engine.State().NErrores == 0);
    FUZZ_CHECK(exact.host.lessonResults.size() == 1);
    return 0;
}
