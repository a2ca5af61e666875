/*
 * Drives the lesson engine through whole lessons against fakes that record what the view, the
 * host, the clock and the keyboard guides receive. A test loads a built-in lesson, an exam or a
 * file written to a temporary directory, types into it, and then reads both the engine's state and
 * the fakes. Together they fix what each way of starting, ending or failing to start a lesson
 * changes and what it leaves alone.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>

#include "catalogue.h"
#include "engine_fakes.h"

namespace {

// Gives every lesson a text that tells where it came from: pack 2, index 6 holds "p2l7". Indexes
// count from 0 and the numbers in the texts from 1. Only index 1 of pack 0 has a Latin American
// explanation, so the layout test can see both a variant and the fallback.
Catalogue NumberedCatalogue() {
    std::array<CoursePack, kPackCount> packs;
    for (int p = 0; p < kPackCount; ++p)
        for (int i = 0; i < kLessonsPerPack; ++i) {
            packs[p].PackBodies[i] = "p" + std::to_string(p) + "l" + std::to_string(i + 1);
            packs[p].PackHeaders[i] = "\r\nExplica " + std::to_string(i + 1);
        }
    packs[0].LatamHeaders[1] = "\r\nExplica 2 en latam";
    return Catalogue(packs, {"uno", "dos", "tres"});
}

class LessonFlowTest : public ::testing::Test {
  protected:
    LessonFlowTest() : catalogue(NumberedCatalogue()), f(catalogue) {}

    // Binary mode keeps line ends and UTF-16 bytes exactly as given. The stream is a temporary, so
    // the file is closed and complete before the path is returned.
    std::string WriteFile(const std::string& name, const std::string& bytes) {
        std::string path = dir.path().toStdString() + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Typing one line is enough because the numbered lessons have a single line each.
    void FinishLesson() { f.Type(f.engine.State().CurrentLine); }

    QTemporaryDir dir;
    // Must stay above f: members are built in the order of declaration, and f is built from the
    // catalogue.
    Catalogue catalogue;
    EngineFixture f;
};

TEST_F(LessonFlowTest, BuiltInLessonNamesItselfWithThePackSuffix) {
    f.engine.ChoosePack(2);
    // The argument is an index from 0, so 6 is lesson 7 in the title and in NLeccion.
    f.engine.LoadBuiltInLesson(6);
    EXPECT_EQ(f.view.fileName, "Lección 7 (2º Método)");
    EXPECT_EQ(f.view.explanation, "\r\nExplica 7");
    EXPECT_EQ(f.view.lineToCopy, "p2l7");
    EXPECT_EQ(f.engine.State().NLeccion, 7);
    EXPECT_EQ(f.engine.State().NLinea, 1);
    EXPECT_EQ(f.engine.State().PosEnLinea, 1);
    EXPECT_EQ(f.view.figures.linea, "Línea nº0 de 0");  // figures refresh before the first line
    EXPECT_TRUE(f.view.arrowVisible);
}

TEST_F(LessonFlowTest, PackSwitchSetsTheGuidesAndNumLockInOrder) {
    f.engine.ChoosePack(1);
    // A switch first puts the guides back to the main keyboard with Num Lock off; only the keypad
    // pack then adds the second group. Pack 3 below stops after the first.
    EXPECT_EQ(f.guides.calls, (std::vector<std::string>{"main", "main", "numlock off", "keypad",
                                                        "keypad", "numlock on"}));
    EXPECT_EQ(f.engine.State().NCurso, 1);
    EXPECT_EQ(f.view.fileName, "Lección 1 (Tec. Num)");
    // Without this the calls of the first switch would still head the list compared below.
    f.guides.calls.clear();
    f.engine.ChoosePack(3);
    EXPECT_EQ(f.guides.calls, (std::vector<std::string>{"main", "main", "numlock off"}));
}

TEST_F(LessonFlowTest, ChoosingTheCurrentPackAgainRestartsItsFirstLesson) {
    f.engine.ChoosePack(0);
    f.engine.LoadBuiltInLesson(4);
    // Two right keys make the count nonzero, so the 0 below shows a real restart.
    f.Type("p0");
    f.engine.ChoosePack(0);
    EXPECT_EQ(f.engine.State().NLeccion, 1);
    EXPECT_EQ(f.engine.State().NAciertos, 0);
}

TEST_F(LessonFlowTest, OwnFileUsesItsExplanationFileWhenThereIsOne) {
    std::string path = WriteFile("notas.txt", "hola\r\n");
    WriteFile("notas.exp", "Primera\nSegunda");
    // A load that succeeds returns nothing; a failed one returns the message to show. The
    // explanation is found by the same name with .exp, and its line ends become \r\n, with one
    // added after the last line.
    ASSERT_FALSE(f.engine.LoadTextFile(path, true));
    EXPECT_EQ(f.view.explanation, "Primera\r\nSegunda\r\n");
    EXPECT_EQ(f.view.fileName, "notas.txt");
    EXPECT_TRUE(f.engine.State().ExamMode);
    EXPECT_EQ(f.engine.State().NLeccion, 0);
}

TEST_F(LessonFlowTest, OwnFileExplanationDependsOnTheCommand) {
    // With no .exp beside the file the engine writes the explanation itself, and the second
    // argument, true for an exam, picks the wording.
    std::string path = WriteFile("texto", "hola");
    ASSERT_FALSE(f.engine.LoadTextFile(path, false));
    EXPECT_EQ(f.view.explanation, "Está trabajando con el archivo: texto");
    EXPECT_FALSE(f.engine.State().ExamMode);
    ASSERT_FALSE(f.engine.LoadTextFile(path, true));
    EXPECT_EQ(f.view.explanation,
              "Está realizando una prueba de examen con el archivo: texto\r\n"
              "Debe procurar que la nota final de los exámenes sea superior a 75 puntos.\r\n"
              "Durante la realización de los exámenes, no se producirán interrupciones de la "
              "escritura al cometer errores");
}

TEST_F(LessonFlowTest, Utf8FilesAreTypedAsTheirCharacters) {
    std::string path = WriteFile("utf8.txt",
                                 "ma\xC3\xB1"
                                 "ana \xE2\x9C\x93");
    ASSERT_FALSE(f.engine.LoadTextFile(path, false));
    // The accented letter is one character to type, and the check mark, which Windows-1252 lacks,
    // is typed as a question mark.
    EXPECT_EQ(f.engine.State().CurrentLine, "mañana ?");
}

// Writes the byte order mark and then each unit in the chosen order: U+00F1 is F1 00 in
// little-endian and 00 F1 in big-endian. The pairs are appended as strings with a length, so their
// zero bytes aren't taken for an end.
std::string Utf16(std::u16string_view text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

TEST_F(LessonFlowTest, UnicodeFilesOfWindowsEditorsLoadInEitherByteOrder) {
    for (bool bigEndian : {false, true}) {
        std::string path =
            WriteFile("unicode.txt", Utf16(u"  ma\u00F1ana\t\u20AC\r\nfin\r\n", bigEndian));
        WriteFile("unicode.exp", Utf16(u"Explicaci\u00F3n", bigEndian));
        ASSERT_FALSE(f.engine.LoadTextFile(path, false));
        // The leading spaces are gone and the tab has become one space, so the learner never has
        // to type either as it stood in the file.
        EXPECT_EQ(f.engine.State().CurrentLine, "mañana €") << bigEndian;
        EXPECT_EQ(f.engine.State().LessonLines, (std::vector<std::string>{"mañana €", "fin"}));
        EXPECT_EQ(f.view.explanation, "Explicación\r\n") << bigEndian;
    }
}

TEST_F(LessonFlowTest, AFileThatIsNotTextIsRefusedAndTheLessonGoesOn) {
    struct Case {
        const char* name;
        std::string text, explanation;  // no explanation file when empty
        const char* refused;
    } cases[] = {
        {"an escape inside a line", "hola\x1B mundo", "", "raro.txt"},
        {"a program",
         std::string("\x7F"
                     "ELF\x02\x01\x01\0\0",
                     9),
         "", "raro.txt"},
        {"a picture", "\x89PNG\r\n\x1A\n", "", "raro.txt"},
        {"a text whose explanation is not", "hola", "\x01\x02", "raro.exp"},
    };
    for (const Case& c : cases) {
        QTemporaryDir caseDir;
        const std::string path = caseDir.path().toStdString() + "/raro.txt";
        std::ofstream(path, std::ios::binary) << c.text;
        if (!c.explanation.empty())
            std::ofstream(caseDir.path().toStdString() + "/raro.exp", std::ios::binary)
                << c.explanation;
        // Each case starts again from lesson 3 with two keys typed, so the checks below can tell
        // an untouched lesson from a reset or reloaded one.
        f.engine.LoadBuiltInLesson(2);
        f.Type("p0");
        const auto error = f.engine.LoadTextFile(path, true);
        ASSERT_TRUE(error) << c.name;
        // The message names the file at fault, which in the last case is the explanation and not
        // the text.
        EXPECT_EQ(*error, "El archivo " + std::string(c.refused) + " no es un archivo de texto.")
            << c.name;
        const LessonState& state = f.engine.State();
        EXPECT_EQ(state.NLeccion, 3) << c.name;
        // Positions count from 1, so two typed characters leave the position at 3.
        EXPECT_EQ(state.PosEnLinea, 3) << c.name;
        EXPECT_EQ(state.NAciertos, 2) << c.name;
        // An exam was asked for, so the mode must not change before the file has been accepted.
        EXPECT_FALSE(state.ExamMode) << c.name;
        EXPECT_EQ(f.view.fileName, "Lección 3") << c.name;
        EXPECT_EQ(f.view.lineToCopy, "p0l3") << c.name;
        // The strip puts a b before each typed character: "p0" shows as "bpb0".
        EXPECT_EQ(f.view.typedStrip, "bpb0") << c.name;
    }
}

TEST_F(LessonFlowTest, UnreadableFileLeavesTheCourseResetAndReportsWhy) {
    f.engine.LoadBuiltInLesson(0);
    // Unlike a file refused as not being text, a missing one does end the running lesson: exam
    // mode is already set and the lesson number is 0, yet no result is reported.
    auto error = f.engine.LoadTextFile(dir.path().toStdString() + "/no-existe.txt", true);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("no-existe.txt"), std::string::npos);
    EXPECT_FALSE(f.engine.State().LessonActive());
    EXPECT_TRUE(f.engine.State().ExamMode);
    EXPECT_EQ(f.engine.State().NLeccion, 0);
    EXPECT_TRUE(f.host.lessonResults.empty());
}

TEST_F(LessonFlowTest, BlankFileEndsAtOnceWithZeroFiguresAndGradeZero) {
    f.engine.LoadBuiltInLesson(0);
    FinishLesson();  // the last grade was 70 with nothing wrong and no time
    std::string path = WriteFile("blanco.txt", " \t\r\n\t\r\n");
    ASSERT_FALSE(f.engine.LoadTextFile(path, false));
    // One result comes from the finished lesson and one from the blank file, which has no line to
    // type and so ends during the load. The earlier 70 would show up here if the grade were
    // carried over.
    ASSERT_EQ(f.host.lessonResults.size(), 2u);
    EXPECT_EQ(f.host.lessonResults.back(), 0);
    EXPECT_EQ(f.view.figures.nota, "Nota 0 (sobre 100)");
    EXPECT_FALSE(f.engine.State().LessonActive());
}

TEST_F(LessonFlowTest, EndOfLessonShowsTheEndMessageThenGoesOn) {
    struct Case {
        const char* name;
        int lessonIndex;
        std::string user;
        bool exam;
        int nextLesson;  // 0: reset
        int saves;
    } cases[] = {
        {"lesson 19 with a user loads 20 and saves", 18, "Ana", false, 20, 1},
        {"lesson 20 with a user resets", 19, "Ana", false, 0, 0},
        {"lesson 5 without a user resets", 4, "", false, 0, 0},
        {"an exam always resets", 0, "Ana", true, 0, 0},
    };
    for (const Case& c : cases) {
        // A fresh engine for each case keeps results, saves and the user from adding up across the
        // table.
        EngineFixture g(catalogue);
        // The user decides what follows the lesson, so it is set before the last key is typed.
        g.engine.State().CurrentUser = c.user;
        if (c.exam)
            g.engine.StartExam(2);
        else
            g.engine.LoadBuiltInLesson(c.lessonIndex);
        g.Type(g.engine.State().CurrentLine);
        EXPECT_EQ(g.host.lessonResults.size(), c.exam ? 0u : 1u) << c.name;
        EXPECT_EQ(g.host.examResults.size(), c.exam ? 1u : 0u) << c.name;
        // After a reset only the lack of an active lesson is checked, not the lesson number.
        if (c.nextLesson) {
            EXPECT_EQ(g.engine.State().NLeccion, c.nextLesson) << c.name;
        }
        EXPECT_EQ(g.engine.State().LessonActive(), c.nextLesson != 0) << c.name;
        EXPECT_EQ(g.host.saves, c.saves) << c.name;
        EXPECT_FALSE(g.clock.running) << c.name;
        if (c.nextLesson == 0) {
            // The host keeps the message it saw when the results arrived, so it can be checked
            // even though the reset has since cleared the lesson. Index 4 is announced as "Lección
            // 5".
            EXPECT_EQ(g.host.messageAtResults,
                      "Ha finalizado. " + (c.exam ? std::string("Examen nº 2")
                                                  : "Lección " + std::to_string(c.lessonIndex + 1)))
                << c.name;
            EXPECT_EQ(g.view.figures.linea, "Línea nº0 de 0")
                << c.name;  // refreshed after the reset
        }
    }
}

TEST_F(LessonFlowTest, ResetKeepsThePreviewAndTheCurrentChoices) {
    f.engine.ChoosePack(3);
    f.engine.State().CurrentUser = "Ana";
    // Set straight on the fake view, so any write to the preview during the reset would show.
    f.view.preview = "vista previa";
    f.engine.ResetLesson();
    EXPECT_EQ(f.view.preview, "vista previa");
    EXPECT_EQ(f.engine.State().NCurso, 3);
    EXPECT_EQ(f.engine.State().NLeccion, 1);
    EXPECT_EQ(f.engine.State().CurrentUser, "Ana");
    EXPECT_FALSE(f.view.arrowVisible);
    EXPECT_EQ(f.view.explanation, "");
}

TEST_F(LessonFlowTest, RulesSwapBackAndForth) {
    f.engine.LoadBuiltInLesson(0);
    f.engine.SwapExplanationWithRules();
    // 17 is the length of the heading, so the rest of the rules can change without touching this
    // test.
    EXPECT_EQ(f.view.explanation.substr(0, 17), "Normas generales:");
    f.engine.SwapExplanationWithRules();
    EXPECT_EQ(f.view.explanation, "\r\nExplica 1");
    f.engine.SwapExplanationWithRules();
    f.engine.LoadBuiltInLesson(1);  // the holder keeps the new explanation
    f.engine.SwapExplanationWithRules();
    EXPECT_EQ(f.view.explanation, "\r\nExplica 1");
}

TEST_F(LessonFlowTest, ExplanationFollowsTheKeyboardLayoutAtOnce) {
    f.engine.LoadBuiltInLesson(1);
    f.engine.SetExplanationLayout("latam");
    // The panel changes without loading the lesson again.
    EXPECT_EQ(f.view.explanation, "\r\nExplica 2 en latam");
    f.engine.LoadBuiltInLesson(0);  // no variant: Spain's holds for both
    EXPECT_EQ(f.view.explanation, "\r\nExplica 1");
    f.engine.LoadBuiltInLesson(1);
    EXPECT_EQ(f.view.explanation, "\r\nExplica 2 en latam");

    // Behind the general rules the explanation changes too, and comes back as the layout's.
    f.engine.SwapExplanationWithRules();
    // The panel shows the rules now, so the new layout must reach the explanation held behind
    // them; the next swap brings it out.
    f.engine.SetExplanationLayout("es");
    EXPECT_EQ(f.view.explanation.substr(0, 17), "Normas generales:");
    f.engine.SwapExplanationWithRules();
    EXPECT_EQ(f.view.explanation, "\r\nExplica 2");

    // An own file keeps its own words, and a reset panel stays empty.
    f.engine.LoadTextFile(WriteFile("propia.txt", "hola\r\n"), false);
    const std::string own = f.view.explanation;
    f.engine.SetExplanationLayout("latam");
    EXPECT_EQ(f.view.explanation, own);
    f.engine.LoadBuiltInLesson(1);
    f.engine.ResetLesson();
    // No lesson is active after the reset, so a change of layout must not bring the last
    // explanation back.
    f.engine.SetExplanationLayout("es");
    EXPECT_EQ(f.view.explanation, "");
}

TEST_F(LessonFlowTest, PauseBeforeTheFirstKeyStartsTheClock) {
    f.engine.LoadBuiltInLesson(0);
    f.engine.Pause();
    EXPECT_EQ(f.host.pauses, 1);
    EXPECT_TRUE(f.clock.running);
    f.engine.ResetLesson();
    // With no active lesson a pause does nothing, so the host's count stays at 1.
    f.engine.Pause();
    EXPECT_EQ(f.host.pauses, 1);
}

TEST_F(LessonFlowTest, ClockTicksCountSeconds) {
    f.engine.LoadBuiltInLesson(0);
    // 125 ticks are 2 minutes and 5 seconds, and they count without a key being typed.
    for (int i = 0; i < 125; ++i) f.engine.ClockTick();
    EXPECT_EQ(f.view.figures.tiempo, "Tiempo: 2 m. 5 sg.");
}

}  // namespace
