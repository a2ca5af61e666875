/*
 * Checks that ApplyUserProgress puts an engine back at a saved place, and that a record it cannot
 * use leaves the engine untouched. The fixture joins the small catalogue to an engine with
 * recording fakes, and Apply passes a callback that notes the chosen pack and how many guide calls
 * had been made by then. Good records are judged by the engine's state and by what the view was
 * shown. For bad ones a Snapshot taken before is compared with one taken after each attempt.
 */
#include "apply_progress.h"

#include <gtest/gtest.h>

#include "catalogue.h"
#include "engine_fakes.h"
#include "small_catalogue.h"

namespace {

// Copies engine state and view by value, so later changes in the engine do not reach it. For the
// guides the number of calls is enough, as that list only grows here.
struct Snapshot {
    explicit Snapshot(const EngineFixture& f)
        : state(f.engine.State()),
          pack(f.engine.CurrentPack()),
          view(f.view),
          guideCalls(f.guides.calls.size()) {}
    // Compares chosen fields one by one; a new field that a refused record must not touch has to
    // be added here as well.
    bool operator==(const Snapshot& o) const {
        return state.NLeccion == o.state.NLeccion && state.NLinea == o.state.NLinea &&
               state.PosEnLinea == o.state.PosEnLinea && state.CurrentLine == o.state.CurrentLine &&
               state.CurrentUser == o.state.CurrentUser && state.NCurso == o.state.NCurso &&
               state.NAciertos == o.state.NAciertos && state.NErrores == o.state.NErrores &&
               state.ProgressSaved == o.state.ProgressSaved && state.TypedLog == o.state.TypedLog &&
               pack == o.pack && view.lineToCopy == o.view.lineToCopy &&
               view.typedStrip == o.view.typedStrip && view.fileName == o.view.fileName &&
               view.figures.aciertos == o.view.figures.aciertos && guideCalls == o.guideCalls;
    }
    LessonState state;
    int pack;
    RecordingView view;
    std::size_t guideCalls;
};

class ApplyProgressTest : public ::testing::Test {
  protected:
    ApplyProgressTest() : catalogue(SmallCatalogue()), f(catalogue) {}

    bool Apply(const UserProgress& p) {
        return ApplyUserProgress(f.engine, p, [this](int pack) {
            checkedPacks.push_back(pack);
            // Noted inside the callback, because the total after Apply could not show which came
            // first.
            guideCallsAtCheck = f.guides.calls.size();
        });
    }

    // Declared before f, which is constructed from it.
    Catalogue catalogue;
    EngineFixture f;
    std::vector<int> checkedPacks;
    // Starts at a value no test expects, so a callback that never ran cannot pass for one that saw
    // 0 calls.
    std::size_t guideCallsAtCheck = 99;
};

TEST_F(ApplyProgressTest, RestoresKeypadPackLesson3Line4Position17) {
    f.engine.Options().showKeyboard = true;
    f.engine.LoadBuiltInLesson(5);
    // Leaves the engine in the middle of another pack's lesson, so the restore has old state to
    // replace.
    f.Type("p0");
    // Emptied so that the count seen by the callback starts from 0.
    f.guides.calls.clear();

    // The values are user, lesson, hits, errors, seconds, line, position and pack.
    ASSERT_TRUE(Apply({"Ana", 3, 212, 9, 184, 4, 17, 1}));

    EXPECT_EQ(checkedPacks, std::vector<int>{1});
    EXPECT_EQ(guideCallsAtCheck, 0u);  // ticked before the pack switch adjusts the guides
    EXPECT_EQ(f.guides.calls.back(), "numlock on");
    EXPECT_EQ(f.engine.CurrentPack(), 1);
    // A reference to the engine's own state, so the checks after the typing below see the new
    // values.
    const LessonState& s = f.engine.State();
    EXPECT_EQ(s.NCurso, 1);
    EXPECT_EQ(s.NLeccion, 3);
    EXPECT_EQ(s.NLinea, 4);
    EXPECT_EQ(s.PosEnLinea, 17);
    EXPECT_EQ(s.CurrentLine, "987 654 321 123 456 789 000");
    EXPECT_EQ(s.CurrentUser, "Ana");
    EXPECT_EQ(s.NAciertos, 212);
    EXPECT_EQ(s.NErrores, 9);
    EXPECT_EQ(s.NSegundos, 184);
    EXPECT_TRUE(s.ProgressSaved);
    EXPECT_FALSE(f.clock.running);

    EXPECT_EQ(f.view.fileName, "Lección 3 (Tec. Num)");
    // Positions count from 1. In "987 654 321 123 456 789 000" the four groups before and their
    // spaces take 16 characters, so 17 is the 4 of 456 and the line to copy starts there.
    EXPECT_EQ(f.view.lineToCopy, "456 789 000");
    EXPECT_EQ(f.view.preview, "12 34");
    EXPECT_EQ(f.view.typedStrip, "");
    EXPECT_EQ(f.view.arrowX, 1);
    EXPECT_EQ(f.view.error, "");
    EXPECT_EQ(f.guides.keys.back(), '4');
    // 184 seconds are 3 times 60 plus 4.
    EXPECT_EQ(f.view.figures.tiempo, "Tiempo: 3 m. 4 sg.");
    // 212 hits in 184 seconds make 69.1 a minute.
    EXPECT_EQ(f.view.figures.ppm, "PPM: 69");
    // 9 errors and 212 hits make 221 keys: 4.07% and 95.9%, shown rounded as 4 and 96.
    EXPECT_EQ(f.view.figures.errores, "Nº de errores: 9 (4%)");
    EXPECT_EQ(f.view.figures.aciertos, "Nº de aciertos: 212 (96%)");
    EXPECT_EQ(f.view.figures.nota, "Nota: 66 (sobre 100)");
    EXPECT_EQ(f.view.figures.linea, "Línea nº 4 de 5");
    EXPECT_EQ(f.view.figures.totalBarWidth, 84);
    EXPECT_EQ(f.view.figures.lineBarWidth, 66);

    // Typing goes on from the restored character.
    f.Type("45");
    EXPECT_EQ(s.PosEnLinea, 19);
    EXPECT_EQ(s.NAciertos, 214);
    // Restoring leaves the clock stopped; the first key typed starts it, and the progress then
    // counts as unsaved again.
    EXPECT_TRUE(f.clock.running);
    EXPECT_FALSE(s.ProgressSaved);
}

TEST_F(ApplyProgressTest, RecordSavedAfterAResetOpensTheLessonAtItsStart) {
    ASSERT_TRUE(Apply({"Luis", 3, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(f.engine.State().NLinea, 1);
    EXPECT_EQ(f.engine.State().PosEnLinea, 1);
    EXPECT_EQ(f.view.lineToCopy, "1 2 3");
    EXPECT_EQ(f.view.figures.linea, "Línea nº 1 de 5");
    EXPECT_EQ(f.engine.State().CurrentUser, "Luis");
}

TEST_F(ApplyProgressTest, LastCharacterOfALineIsAUsablePlace) {
    ASSERT_TRUE(Apply({"Eva", 3, 1, 0, 1, 4, 27, 1}));
    EXPECT_EQ(f.view.lineToCopy, "0");
    f.Type("0");
    EXPECT_EQ(f.engine.State().NLinea, 5);
    EXPECT_EQ(f.view.lineToCopy, "12 34");
}

TEST_F(ApplyProgressTest, DamagedRecordsChangeNothing) {
    struct Case {
        const char* what;
        UserProgress record;
    };
    const Case cases[] = {
        {"pack 4", {"x", 3, 0, 0, 0, 4, 17, 4}},
        {"pack -1", {"x", 3, 0, 0, 0, 4, 17, -1}},
        {"lesson 0", {"x", 0, 0, 0, 0, 1, 1, 1}},
        {"lesson 21", {"x", 21, 0, 0, 0, 1, 1, 1}},
        {"line past the lesson", {"x", 3, 0, 0, 0, 6, 1, 1}},
        {"negative line", {"x", 3, 0, 0, 0, -1, 1, 1}},
        {"position past the line", {"x", 3, 0, 0, 0, 4, 28, 1}},
        {"position 0 on a line", {"x", 3, 0, 0, 0, 4, 0, 1}},
        {"line 0 with a position", {"x", 3, 0, 0, 0, 0, 3, 1}},
        {"negative hits", {"x", 3, -1, 0, 0, 4, 17, 1}},
        {"negative errors", {"x", 3, 0, -1, 0, 4, 17, 1}},
        {"negative seconds", {"x", 3, 0, 0, -1, 4, 17, 1}},
        {"lesson without lines", {"x", 4, 0, 0, 0, 0, 0, 1}},
        {"all zero (no such user)", {"x", 0, 0, 0, 0, 0, 0, 0}},
    };
    f.engine.ChoosePack(2);
    f.engine.LoadBuiltInLesson(1);
    f.engine.State().CurrentUser = "Ana";
    // The lesson begins "p2 l1", so x is a wrong key and the state to be kept holds an error as
    // well as hits.
    f.Type("p2 x");
    const Snapshot before(f);
    for (const Case& c : cases) {
        EXPECT_FALSE(ProgressIsUsable(c.record, catalogue)) << c.what;
        // The same engine serves all rows, so a change made by one would show in the comparison
        // that follows it.
        EXPECT_FALSE(Apply(c.record)) << c.what;
        EXPECT_TRUE(Snapshot(f) == before) << c.what;
    }
    // The callback must not run for a refused record, or the menu tick would move without the
    // pack.
    EXPECT_TRUE(checkedPacks.empty());
}

}  // namespace
