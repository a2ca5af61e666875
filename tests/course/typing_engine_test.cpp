/*
 * Follows single keystrokes through the typing engine: what counts as a hit, what the view,
 * guides, sounds and clock are told, and how long lines are shown in chunks. Load builds a
 * one-lesson catalogue and a fresh fixture, and keys then go in through Type or FormKeyPress.
 * TypedLog holds a mark and the character for each key, b for a hit and m for an exam miss, and
 * starts empty with each new chunk. Exams also build a markup record, which the last tests compare
 * in full.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "catalogue.h"
#include "engine_fakes.h"

namespace {

// Each pack and lesson gets the same body, so whichever lesson is loaded shows the text under
// test. The first exam has two lines, for the exam record.
Catalogue OneLessonCatalogue(const std::string& body) {
    std::array<CoursePack, kPackCount> packs;
    for (CoursePack& pack : packs)
        for (int i = 0; i < kLessonsPerPack; ++i) {
            pack.PackBodies[i] = body;
            pack.PackHeaders[i] = "\r\nLECCIÓN";
        }
    return Catalogue(packs, {"examen uno\r\nlinea dos", "x", "y"});
}

class TypingEngineTest : public ::testing::Test {
  protected:
    // Must come before engine, state or view, whose pointer is null until then. Calling it again
    // replaces the fixture, so options and counters return to their defaults.
    void Load(const std::string& body) {
        catalogue = std::make_unique<Catalogue>(OneLessonCatalogue(body));
        fixture = std::make_unique<EngineFixture>(*catalogue);
        fixture->engine.LoadBuiltInLesson(0);
    }
    TypingEngine& engine() { return fixture->engine; }
    LessonState& state() { return fixture->engine.State(); }
    RecordingView& view() { return fixture->view; }

    // Declared before the fixture, so at the end of a test the catalogue is destroyed after the
    // engine built on it.
    std::unique_ptr<Catalogue> catalogue;
    std::unique_ptr<EngineFixture> fixture;
};

TEST_F(TypingEngineTest, AHitMovesOnAndDrawsTheKey) {
    Load("asdf\r\nqwer");
    fixture->Type("a");
    EXPECT_EQ(state().NAciertos, 1);
    EXPECT_EQ(state().PosEnLinea, 2);
    EXPECT_EQ(state().TypedLog, "ba");
    EXPECT_EQ(view().typedStrip, "ba");
    // The arrow starts at 1 and moves by the width of what was typed, here one character of ten
    // pixels.
    EXPECT_EQ(view().arrowX, 11);
    EXPECT_EQ(view().error, "");
    EXPECT_EQ(fixture->cues.played.back(), Cue::Acierto);
    EXPECT_TRUE(fixture->clock.running);
    EXPECT_FALSE(state().ProgressSaved);
}

TEST_F(TypingEngineTest, AMissOutsideAnExamHoldsTheCursorAndNamesBothKeys) {
    Load("asdf");
    fixture->Type("x");
    EXPECT_EQ(state().NErrores, 1);
    EXPECT_EQ(state().PosEnLinea, 1);
    EXPECT_EQ(view().error, "Error: Ha pulsado \"x\" Pulse \"a\"");
    EXPECT_EQ(view().typedStrip, "");
    EXPECT_EQ(fixture->cues.played.back(), Cue::Fallo);
}

TEST_F(TypingEngineTest, ControlKeysAreErrorsNamedByTheirRole) {
    struct Case {
        unsigned char key;
        const char* message;
    } cases[] = {
        {9, "Error: Ha pulsado \"TAB\" Pulse \"a\""},
        {13, "Error: Ha pulsado \"RETURN\" Pulse \"a\""},
        {32, "Error: Ha pulsado \"ESPACIO\" Pulse \"a\""},
        {8, "Error: Ha pulsado \"\b\" Pulse \"a\""},
    };
    Load("a b");
    // Misses do not move the cursor, so a stays the expected key through all four cases on one
    // load. Backspace has no name and is quoted as the raw character.
    for (const Case& c : cases) {
        engine().FormKeyPress(TypedKey::Char(c.key));
        EXPECT_EQ(view().error, c.message);
    }
    // This hit brings the cursor to the space, showing that the expected key is named by its role
    // as well.
    fixture->Type("a");
    fixture->Type("x");
    EXPECT_EQ(view().error, "Error: Ha pulsado \"x\" Pulse \"ESPACIO\"");
}

TEST_F(TypingEngineTest, AForeignCharacterIsAlwaysAnErrorNamedByItself) {
    Load("ñ");
    engine().Options().acceptAnySpecialLetter = true;
    // Code 0 with the character in UTF-8 stands for a key outside Windows-1252. The option that
    // accepts any key for ñ is on, and still must not apply. The message holds a mark in its
    // place, and the view receives the character separately.
    engine().FormKeyPress({0, "\xC5\x82"});
    EXPECT_EQ(state().NErrores, 1);
    EXPECT_EQ(view().error,
              std::string("Error: Ha pulsado \"") + kForeignKeyMark + "\" Pulse \"ñ\"");
    EXPECT_EQ(view().foreignKey, "\xC5\x82");
}

TEST_F(TypingEngineTest, CaseAndSpecialLetterOptions) {
    struct Case {
        const char* name;
        bool caseSensitive, acceptAny;
        char expected, typed;
        bool hit;
        // What the strip must show after a hit; 0 when a miss is expected. A hit through case
        // folding shows the typed letter, one through the special-letter option shows the expected
        // letter.
        char drawn;
    } cases[] = {
        {"case on: capital for small is wrong", true, false, 'a', 'A', false, 0},
        {"case off: capital for small is a hit, drawn as typed", false, false, 'a', 'A', true, 'A'},
        {"case off: small for capital", false, false, 'E', 'e', true, 'e'},
        {"case off folds Ñ", false, false, 'ñ', 'Ñ', true, 'Ñ'},
        {"case off does not fold accented capitals", false, false, 'é', 'É', false, 0},
        {"any key for ñ, drawn as ñ", true, true, 'ñ', 'x', true, 'ñ'},
        {"any key for an accented capital", true, true, 'Ó', 'o', true, 'Ó'},
        {"ü is not a special letter", true, true, 'ü', 'u', false, 0},
        {"special option leaves plain letters alone", true, true, 'a', 's', false, 0},
    };
    for (const Case& c : cases) {
        // The extra z keeps the line from ending on the hit, which would clear the log before it
        // is read. Options are set after Load because it creates a new engine.
        Load(std::string(1, c.expected) + "z");
        engine().Options().caseSensitive = c.caseSensitive;
        engine().Options().acceptAnySpecialLetter = c.acceptAny;
        fixture->Type(std::string(1, c.typed));
        EXPECT_EQ(state().NAciertos == 1, c.hit) << c.name;
        if (c.hit) {
            EXPECT_EQ(state().TypedLog, std::string("b") + c.drawn) << c.name;
        }
    }
}

TEST_F(TypingEngineTest, TheLastCharacterOfALineShowsTheNextLineAtOnce) {
    // The blank line is dropped and "  cd  " trimmed, so the second line is "cd" and no key is
    // needed to pass the break.
    Load("ab\r\n\r\n  cd  ");
    engine().Options().showKeyboard = true;
    fixture->Type("ab");
    EXPECT_EQ(state().NLinea, 2);
    EXPECT_EQ(state().CurrentLine, "cd");
    EXPECT_EQ(state().PosEnLinea, 1);
    EXPECT_EQ(view().lineToCopy, "cd");
    EXPECT_EQ(view().typedStrip, "");
    EXPECT_EQ(view().arrowX, 1);
    // The guides hear 0 after the last character, then the first of the new line.
    ASSERT_GE(fixture->guides.keys.size(), 2u);
    EXPECT_EQ(fixture->guides.keys.end()[-2], 0);
    EXPECT_EQ(fixture->guides.keys.back(), 'c');
}

TEST_F(TypingEngineTest, GuidesHearTheNextCharacterOnlyWhenShown) {
    Load("ab");
    engine().Options().showKeyboard = false;
    engine().Options().showHands = true;
    fixture->Type("x");
    // With the keyboard hidden its guide gets nothing, while the hands guide is told the expected
    // character again after a miss.
    EXPECT_TRUE(fixture->guides.keys.empty());
    EXPECT_EQ(fixture->guides.fingers.back(), 'a');  // still expected after a miss
    fixture->Type("a");
    EXPECT_EQ(fixture->guides.fingers.back(), 'b');
}

TEST_F(TypingEngineTest, EscPausesWithoutCountingOrTiming) {
    Load("ab");
    engine().FormKeyPress(TypedKey::Char(27));
    EXPECT_EQ(fixture->host.pauses, 1);
    EXPECT_EQ(state().NAciertos + state().NErrores, 0);
    // Esc is handled before any counting, so the progress is not marked as changed either.
    EXPECT_TRUE(state().ProgressSaved);
    EXPECT_TRUE(fixture->clock.running);  // the pause box gives the clock back, even unstarted
}

TEST_F(TypingEngineTest, KeysWithNoLessonDoNothing) {
    Load("ab");
    engine().ResetLesson();
    fixture->Type("a\x1B");
    EXPECT_EQ(state().NAciertos + state().NErrores, 0);
    EXPECT_EQ(fixture->host.pauses, 0);
    EXPECT_FALSE(fixture->clock.running);
    // Checking the number of starts as well rules out a clock that was started and stopped again.
    EXPECT_EQ(fixture->clock.starts, 0);
}

TEST_F(TypingEngineTest, ARunningClockIsNotRestartedByEveryKey) {
    Load("abc");
    fixture->Type("abc");
    // The clock is stopped by now because the lesson is over, so the count of starts is what shows
    // it ran once.
    EXPECT_EQ(fixture->clock.starts, 1);
}

TEST_F(TypingEngineTest, ChunksAdvanceWhenEveryShownCharacterIsAnswered) {
    // 38 characters fit; the word rule cuts before "palabra".
    const std::string line = "una linea bastante larga para esta prueba de palabra";
    Load(line);
    // 38 characters would end inside "prueba", so the cut falls after "esta", at 34.
    ASSERT_EQ(view().lineToCopy, "una linea bastante larga para esta");
    EXPECT_EQ(view().preview, " prueba de palabra");
    fixture->Type("una linea bastante larga para esta");
    EXPECT_EQ(view().lineToCopy, " prueba de palabra");
    EXPECT_EQ(view().typedStrip, "");
    EXPECT_EQ(view().arrowX, 1);
    // The position counts along the whole line, not the chunk. The 35th character is the space
    // that opens the second chunk, and it has to be typed.
    EXPECT_EQ(state().PosEnLinea, 35);
    EXPECT_EQ(view().preview, "");  // last chunk of the last line
}

TEST_F(TypingEngineTest, PreviewLooksAheadToTheNextLine) {
    Load("corta\r\nsiguiente linea");
    EXPECT_EQ(view().lineToCopy, "corta");
    EXPECT_EQ(view().preview, "siguiente linea");
}

TEST_F(TypingEngineTest, RecutKeepsTheStartOfTheShownChunk) {
    const std::string line = "una linea bastante larga para esta prueba de palabra";
    Load(line);
    fixture->Type("una l");
    engine().Options().keepWordsWhole = false;
    // The chunk keeps its starting point and changes its end alone, so the five keys already typed
    // stay in the log as five marked pairs.
    engine().RecutShownLine();
    EXPECT_EQ(view().lineToCopy, "una linea bastante larga para esta pru");
    EXPECT_EQ(state().TypedLog, "bubnbab bl");
    engine().SetTypingAreaWidth(200);  // 18 characters
    EXPECT_EQ(view().lineToCopy, "una linea bastante");
    // Five characters were typed before, so these thirteen complete the chunk of 18 and bring up
    // the next one, again cut inside a word.
    fixture->Type("inea bastante");
    EXPECT_EQ(view().lineToCopy, " larga para esta p");
}

TEST_F(TypingEngineTest, AFontThatNoLongerFitsRecutsFromTheNextKey) {
    Load("una linea bastante larga para esta prueba");
    fixture->Type("una ");
    fixture->measurer.charWidth = 20;
    engine().FontChanged();
    // At 20 pixels a character 19 fit, which ends inside "larga", so the word rule goes back to
    // "bastante". The new chunk starts at the next key to type; "una " is no longer shown, and the
    // strip is emptied to match.
    EXPECT_EQ(view().lineToCopy, "linea bastante");
    EXPECT_EQ(state().TypedLog, "");
    EXPECT_EQ(view().arrowX, 1);
}

TEST_F(TypingEngineTest, AFontThatStillFitsKeepsTheTypedStrip) {
    Load("una linea bastante larga para esta prueba");
    fixture->Type("una ");
    fixture->measurer.charWidth = 9;
    engine().FontChanged();
    EXPECT_EQ(state().TypedLog, "bubnbab ");
    // The chunk is kept and just the arrow is measured again: 1 plus four characters of 9 pixels.
    EXPECT_EQ(view().arrowX, 37);
}

TEST_F(TypingEngineTest, ExamMissesAreRecordedAndMoveOn) {
    Load("ab");
    state().ExamMode = true;
    fixture->Type("x");
    EXPECT_EQ(state().NErrores, 1);
    EXPECT_EQ(state().PosEnLinea, 2);
    EXPECT_EQ(view().error, "");
    EXPECT_EQ(view().typedStrip, "mx");
    // The wrong character is recorded in red, and the colour goes back to lime for what follows.
    EXPECT_EQ(state().LineTypedMarkup, "<C:red>x<C:lime>");
}

TEST_F(TypingEngineTest, ATypedLessThanIsDataInTheExamRecord) {
    Load("a<b>&c\r\nz");
    state().ExamMode = true;
    fixture->Type("a<b>&c");
    // A typed < is written as <<> so that it cannot be taken for the start of a tag; > and & stay
    // as they are. The closing </> ends the line.
    EXPECT_EQ(state().ExamTypedMarkup, "a<<>b>&c</>");
    fixture->Type("<");  // wrong for the z, and the last key
    ASSERT_EQ(fixture->host.examResults.size(), 1u);
    EXPECT_EQ(fixture->host.examResults[0].typedMarkup, "a<<>b>&c</><C:red><<><C:lime></>");
    EXPECT_EQ(fixture->host.examResults[0].originalText, "a<b>&c\rz\r");
}

TEST_F(TypingEngineTest, ATypedReturnTabOrBackspaceKeepsTheExamLinesAligned) {
    Load("abcd\r\nz");
    state().ExamMode = true;
    fixture->Type("a\r\t\b");
    // A question mark stands for each control key, so the record keeps one character per key and
    // gains no stray line breaks. The strip is empty because the fourth key has already brought up
    // the next line.
    EXPECT_EQ(state().ExamTypedMarkup, "a<C:red>?<C:lime><C:red>?<C:lime><C:red>?<C:lime></>");
    EXPECT_EQ(view().typedStrip, "");
    EXPECT_EQ(state().NErrores, 3);
}

TEST_F(TypingEngineTest, ExamRecordsEveryFinishedLine) {
    // Built by hand instead of through Load, so the exam is the first thing this engine starts.
    catalogue = std::make_unique<Catalogue>(OneLessonCatalogue("x"));
    fixture = std::make_unique<EngineFixture>(*catalogue);
    engine().StartExam(1);
    EXPECT_TRUE(state().ExamMode);
    EXPECT_EQ(view().fileName, "Examen nº 1");
    // The two lines are typed without a break between them, since the engine moves on by itself
    // after the last character.
    fixture->Type("exaxen unolinea doy");  // a wrong x for m, a wrong y for s on the last key
    ASSERT_EQ(fixture->host.examResults.size(), 1u);
    const ExamResults& r = fixture->host.examResults[0];
    EXPECT_EQ(r.originalText, "examen uno\rlinea dos\r");
    EXPECT_EQ(r.typedMarkup, "exa<C:red>x<C:lime>en uno</>linea do<C:red>y<C:lime></>");
    // Two errors in 19 keys are 10.5 percent, cut to 10. The last key is wrong, but it still has
    // to enter the record before the results go out.
    EXPECT_EQ(r.errores, "Nº de errores: 2 (10%)");
    EXPECT_FALSE(state().LessonActive());
}

}  // namespace
