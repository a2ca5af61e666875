/*
 * Pins the built-in course texts, so that an edit that changes the sizes, keys or phrases listed
 * here fails a test. Tables hold the expected figures, and the tests compare them with one
 * Catalogue that is built once for the suite and only read. Lesson bodies are measured after
 * SplitLines and PrepareLines, exams and the word text without PrepareLines. The tables count
 * packs from 0 and lessons from 1, while the catalogue's arrays and Explanation count lessons from
 * 0, hence the `lesson - 1`. Sizes are in bytes, one to a character.
 */
#include "catalogue.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "text_lines.h"

namespace {

// One row per lesson; the table runs through packs 0 to 3 with twenty lessons each. A lesson whose
// text is changed on purpose needs its row changed with it, since the fields are compared exactly,
// apart from `start`, which is a prefix.
struct LessonRow {
    int pack, lesson;
    // Comes from the explanation, not from the body: its first line that is not blank, without the
    // spaces at the end. It must match letter for letter, down to the uneven use of LECCIÓN and
    // LECCION.
    const char* title;
    // Both are counted on the prepared lines. `chars` adds up the line lengths without the line
    // breaks, so the 1966 of the first row over its 27 lines is about 73 a line.
    int lines, chars;
    const char* start;
    // Compared as a set, so order and repeats do not matter, but a character that has gone missing
    // fails just as an extra one does. The blank counts as a character: the keypad rows of pack 1
    // have none, so a space in one of those lessons would fail.
    const char* used;  // every character of the prepared body, line breaks aside
};

// The sizes every built-in lesson must keep, so that each trains only the keys it introduces.
const LessonRow kLessons[] = {
    {0, 1, "LECCIÓN 1. TECLAS \"ASDF\"  \"JKLÑ\"", 27, 1966, "asdf ñlkj asdf ñlkj asdf ñlkj",
     " adfjklsñ"},
    {0, 2, "LECCION 2. TECLAS \"G\",\"H\"", 27, 1446, "hasada lagaña halagas gafas", " adfghjklsñ"},
    {0, 3, "LECCION 3. REPASO DE LA LECCIÓN 2. TECLAS \"G\",\"H\"", 27, 1505,
     "ajaja gafas fallas kalk galas", " adfghjklsñ"},
    {0, 4, "LECCION 4. TECLAS \"E\",\"I\"", 27, 1684, "leña fea lisa deidad gelida seda",
     " adefghijklsñ"},
    {0, 5, "LECCION 5. REPASO DE LA LECCIÓN 4. TECLAS \"E\",\"I\"", 27, 1621,
     "gases silla lagañas alaska", " adefghijklsñ"},
    {0, 6, "LECCION 6: TECLAS \"R\",\"U\"", 27, 1889, "ñu regulares lugar usarse",
     " adefghijlrsuñ"},
    {0, 7, "LECCION 7: REPASO DE LA LECCIÓN 6. TECLAS \"R\",\"U\"", 27, 1712,
     "realidad darse fijarse guardar", " adefghijklrsu"},
    {0, 8, "LECCION 8: TECLAS \"Q\", \"O\", \"P\"", 27, 1877, "ñoño ñoña españa que dedo porque",
     " adefilopqrsuñ"},
    {0, 9, "LECCION 9:REPASO DE LA LECCIÓN 8. TECLAS \"Q\", \"O\", \"P\"", 27, 1600,
     "la españa que deseo es hija de", " adefghijlopqrsuñ"},
    {0, 10, "LECCION 10: TECLAS \"C\",\"M\",\"N\"", 27, 1932, "complace muchos marcados como",
     " acdefghijlmnoprsu"},
    {0, 11, "LECCION 11: REPASO DE LA LECCIÓN 10. TECLAS \"C\",\"M\",\"N\"", 27, 1965,
     "conseguido funciones considere", " acdefghilmnopqrsuñ"},
    {0, 12, "LECCION 12: TECLAS \"T\",\"V\", \"B\"", 27, 1977, "vista provisto convertir visitar",
     " abcdefghijlmnopqrstuv"},
    {0, 13, "LECCION 13: REPASO DE LA LECCIÓN 12. TECLAS \"T\",\"V\", \"B\"", 27, 1962,
     "habitualmente substituciones", " abcdeghijlmnoprstuv"},
    {0, 14, "LECCION 14: TECLAS \"Z\", \"Y\"", 27, 1745, "centralizada rodriguez interfaz",
     " abcdefghilmnopqrstuvyz"},
    {0, 15, "LECCION 15. REPASO DE LA LECCIÓN 14. TECLAS \"Z\", \"Y\"", 27, 1747,
     "el mayor proyecto que hayamos", " abcdefghilmnopqrstuvyz"},
    {0, 16, "LECCION 16: TECLAS \"W\", \"X\"", 27, 1641, "freeware web windows software",
     " abcdefhiklmnopqrstuvwxyñ"},
    {0, 17, "LECCION 17: TEXTO PLANO", 27, 2032, "tecnologia es un  termino general",
     " abcdefghilmnopqrstuvyzñ"},
    {0, 18, "LECCION 18. ESCRITURA DEL ABCDARIO.", 27, 1863, "abcdefghijklmnñopqrstuvwxyz",
     " abcdefghijklmnopqrstuvwxyzñ"},
    {0, 19, "Lección 19. La tilde, la coma , el punto y la letras Mayúsculas", 27, 1653,
     "La Comunidad de Madrid es la", " ,.ACEGHLMNRSTVabcdefgijlmnopqrstuvyzáéíñóú"},
    {0, 20, "Lección 20. Números y símbolos especiales.", 27, 1869, "En los orígenes de las",
     " (),.14579CEILTabcdefghijlmnopqrstuvwyzáéíó"},
    {1, 1, "Lección 1 (Teclado numérico). Posición fundamental en el teclado numérico.", 8, 26,
     "454", "45"},
    {1, 2,
     "Lección 2 (Teclado numérico). Añadimos la tecla \"6\" que pulsaremos con el dedo anular.", 13,
     52, "456", "456"},
    {1, 3,
     "Lección 3 (Teclado numérico). Añadimos la tecla \"0\" que pulsaremos con el dedo Pulgar.", 15,
     68, "40506", "0456"},
    {1, 4,
     "Lección 4 (Teclado numérico). Añadimos la tecla \"1\" que pulsaremos con el dedo índice que "
     "posteriormente volverá a su posición (4).",
     13, 71, "56011", "01456"},
    {1, 5,
     "Lección 5 (Teclado numérico). Añadimos la tecla \"2\" que pulsaremos con el dedo corazón que "
     "posteriormente volverá a su posición (5).",
     15, 83, "2210", "012456"},
    {1, 6,
     "Lección 6 (Teclado numérico). Añadimos la tecla \"3\" que pulsaremos con el dedo anular que "
     "posteriormente volverá a su posición (6).",
     14, 85, "3532", "0123456"},
    {1, 7,
     "Lección 7 (Teclado numérico). Añadimos la tecla \"7\" que pulsaremos con el dedo índice que "
     "posteriormente volverá a su posición (4).",
     15, 96, "7230", "01234567"},
    {1, 8,
     "Lección 8 (Teclado numérico). Añadimos la tecla \"8\" que pulsaremos con el dedo corazón que "
     "posteriormente volverá a su posición (5).",
     14, 113, "875468", "012345678"},
    {1, 9,
     "Lección 9 (Teclado numérico). Añadimos la tecla \"9\" que pulsaremos con el dedo anular que "
     "posteriormente volverá a su posición (6).",
     14, 123, "998257", "0123456789"},
    {1, 10,
     "Lección 10 (Teclado numérico). Añadimos la tecla \".\" que pulsaremos con el dedo anular que "
     "posteriormente volverá a su posición (6).",
     14, 78, "459.36", ".0123456789"},
    {1, 11,
     "Lección 11 (Teclado numérico). Añadimos la tecla \"+\" que pulsaremos con el dedo meñique.",
     13, 143, "45.36+98.12", "+.0123456789"},
    {1, 12,
     "Lección 12 (Teclado numérico). Añadimos la tecla \"-\" que pulsaremos con el dedo meñique.",
     14, 156, "78-54", "+-.0123456789"},
    {1, 13,
     "Lección 13 (Teclado numérico). Añadimos la tecla \"/\" que pulsaremos con el dedo corazón "
     "que posteriormente volverá a su posición (5).",
     13, 121, "57/5-26", "+-./0123456789"},
    {1, 14,
     "Lección 14 (Teclado numérico). Añadimos la tecla \"*\" que pulsaremos con el dedo anular que "
     "posteriormente volverá a su posición (6).",
     14, 156, "644*57", "*+-./0123456789"},
    {1, 15, "Lección 15 (Teclado numérico). Repaso", 7, 77, "9841+-*591", "*+-./0123456789"},
    {1, 16, "Lección 16 (Teclado numérico). Repaso", 7, 107, "67250+/-*+0478.25",
     "*+-./0123456789"},
    {1, 17, "Lección 17 (Teclado numérico). Repaso", 8, 103, "6-*+/+40010", "*+-./0123456789"},
    {1, 18, "Lección 18 (Teclado numérico). Repaso", 8, 102, "753.159+456+*9", "*+-./0123456789"},
    {1, 19, "Lección 19 (Teclado numérico). Repaso", 8, 118, "65449*-.4/*452", "*+-./0123456789"},
    {1, 20, "Lección 20 (Teclado numérico). Repaso", 5, 81, "987*654*123+0.2", "*+-./0123456789"},
    {2, 1, "LECCIÓN 1. TECLAS \"ASDF\"  \"JKLÑ\"", 20, 1451, "asdf ñlkj asdf ñlkj asdf ñlkj",
     " adfjklsñ"},
    {2, 2, "LECCION 2. TECLAS \"G\",\"H\"", 20, 1079, "hasada lagaña halagas gafas", " adfghjklsñ"},
    {2, 3, "LECCION 3. REPASO DE LAS LECCIONES 1 Y 2. TECLAS \"ASDFG HJKLÑ\"", 20, 1117,
     "ajaja gafas fallas kalk galas", " adfghjklsñ"},
    {2, 4, "LECCION 4. TECLAS \"QWER POIU\"", 20, 1268, "qwer poiu qwer poiu qwer poiu",
     " adefghijklopqrsuwñ"},
    {2, 5, "LECCION 5. TECLAS \"T\"\"Y\"", 20, 1260, "qwert poiuy qwert poiuy qwert",
     " adefghijklopqrstuwyñ"},
    {2, 6, "LECCION 6. REPASO LECCIONES 4 Y 5 TECLAS \"QWERT POIUY\"", 20, 1253,
     "patreka gopieda trufado quiera", " adefghijklopqrstuwyñ"},
    {2, 7, "LECCION 7. TECLAS \"ZXCV -.,M\"", 20, 1179, "zxcv -.,m zxcv -.,m zxcv -.,m",
     " ,-.abcdefghijklmopqrstuvwxyzñ"},
    {2, 8, "LECCION 8. TECLAS \"B\"\"N\"", 20, 1495, "bastante debidamente establecen",
     " ,-.abcdefghijlmnopqrstuvñ"},
    {2, 9, "LECCION 9. TECLAS \"ZXCVB -.,MN\"", 20, 1540, "tecnologia es un  termino general",
     " ,-.abcdefghilmnopqrstuvyzñ"},
    {2, 10, "LECCION 10. ESCRITURA DEL ABCDARIO Y DE LOS NÚMEROS.", 20, 380,
     "abcdefghijklmnñopqrstuvwxyz", " 0123456789abcdefghijklmnopqrstuvwxyzñ"},
    {2, 11, "Lección 11. La tilde y laS letras Mayúsculas", 20, 1192,
     "La Comunidad de Madrid es la", " ,.ACEGHLMNRSTVabcdefgijlmnopqrstuvyzáéíñóú"},
    {2, 12, "TEXTO PARA PRACTICAR LA VELOCIDAD Y PRECISIÓN", 18, 1233, "Erase en cierta ocasión un",
     " !,-.ABEMTUVYabcdefghijlmnopqrstuvxyzáéíñó"},
    {2, 13, "TEXTO PARA PRACTICAR LA VELOCIDAD Y PRECISIÓN", 20, 1293,
     "Había una vez, una gallinita", " !,-.?CHLMOPQYabcdeghijlmnopqrstuvyz¿áéíó"},
    {2, 14, "TEXTO PARA PRACTICAR LA VELOCIDAD Y PRECISIÓN", 18, 1147,
     "La capacidad de aprender a leer,", " (),.2:?ACGLNOPTabcdefghijlmnopqrstuvyz¿áíñó"},
    {2, 15, "TEXTO PARA PRACTICAR LA VELOCIDAD Y PRECISIÓN", 20, 1321, "Atentos a esta historia",
     " !,.:;?AEHLMOYabcdefghijlmnopqrstuvyz¡áéíó"},
    {2, 16, "TEXTO PARA PRACTICAR LA VELOCIDAD Y PRECISIÓN", 18, 1244,
     "A los seis años Mozart era ya un",
     " (),.012346789ABCDEKLMOPSTabcdefghijlmnopqrstuvxyzáéíñóú"},
    {2, 17, "TEXTO PARA PRACTICAR LA VELOCIDAD Y PRECISIÓN", 19, 1254, "A pesar de su corta vida y",
     " (),.06;AEIMSVXabcdefghijlmnopqrstuvyzáéíñóú"},
    {2, 18, "TEXTO PARA PRACTICAR LA VELOCIDAD Y PRECISIÓN", 19, 1201,
     "En mayo de 1896 llegó a España el",
     " (),-.01246789:ADEFGIJLMPRSZabcdefghijlmnopqrstuvxyzáèéíñó"},
    {2, 19, "TEXTO PARA PRACTICAR LA VELOCIDAD Y PRECISIÓN", 19, 1303, "Los mitos, estrictamente",
     " (),.;ACELSZabcdefghijlmnopqrstuvxyzÁáéíñóú"},
    {2, 20, "TEXTO PARA PRACTICAR LA VELOCIDAD Y PRECISIÓN", 20, 1427,
     "En España, por lo general, se", " (),.:;AELTabcdefghijlmnopqrstuvyzáéíñó"},
    {3, 1, "TECLAS \"ASDF\"  \"JKLÑ\"", 20, 820, "asdf ñlkj asdf ñlkj fdsa jklñ", " adfgjklsñ"},
    {3, 2, "TECLAS \"G\"\"H\"", 14, 604, "lkjh sdfg lkjh sdfg gfhj gfhj", " adfghjklsñ"},
    {3, 3, "TECLAS \"E\" \"O\"", 18, 778, "dedo goja fedal dedal dedos olas", " adefghjklosñ"},
    {3, 4, "TECLAS \"N\" \"I\"", 20, 1151, "en fin sin sesiones fin linda", " adefghijlnosñ"},
    {3, 5, "TECLAS \"R\" \"C\"", 20, 1379, "descarga escoger caras referencia",
     " acdefghijklnorsñ"},
    {3, 6, "REPASO TECLAS \"R\" \"C\"", 20, 1576, "rasgos relaciones refiere", " acdefghijklnors"},
    {3, 7, "TECLAS \"T\" \"U\"", 20, 1556, "institucional distinguir gustos", " acdefgijklnorstu"},
    {3, 8, "REPASO TECLAS \"T\" \"U\"", 20, 1291, "internet un entre cuando gratis",
     " acdefghijklnorstuñ"},
    {3, 9, "TECLAS \"P\" \"M\"", 20, 1547, "podamos importancia compone", " acdefghijlmnoprstuñ"},
    {3, 10, "REPASO TECLAS \"P\" \"M\"", 20, 1516, "campos manejar principalmente",
     " acdefghijlmnoprstuñ"},
    {3, 11, "TECLAS \"B\" \"V\"", 20, 1407, "navegador abierta movimiento",
     " abcdeghijklmnoprstuv"},
    {3, 12, "REPASO TECLAS \"B\" \"V\"", 20, 1491, "navegar abrir navigator grabarlos",
     " abcdefghijklmnoprstuv"},
    {3, 13, "TECLAS \"Y\" \"Q\"", 20, 1285, "y que hobby paquetes proyecto",
     " abcdefhijlmnopqrstuvyñ"},
    {3, 14, "TECLAS \"Z\" \"X\"", 20, 1544, "utilizadas linux estandarizador",
     " abcdefghijlmnopqrstuvxyzñ"},
    {3, 15, "TECLA \"W\"", 4, 150, "software freeware hardware", " abcdefhiklmnoprstuvwz"},
    {3, 16, "TEXTO PLANO", 27, 2032, "tecnologia es un  termino general",
     " abcdefghilmnopqrstuvyzñ"},
    {3, 17, "ESCRITURA DEL ABCDARIO.", 27, 1863, "abcdefghijklmnñopqrstuvwxyz",
     " abcdefghijklmnopqrstuvwxyzñ"},
    {3, 18, "La tilde la coma  el punto y la letras Mayúsculas", 27, 1644,
     "La Comunidad de Madrid es la", " ,.ACEGHLMNRSTVabcdefgijlmnopqrstuvyzáéíñóú"},
    {3, 19, "Números y símbolos especiales.", 27, 1867, "En los orígenes de las",
     " ().14579CEILTabcdefghijlmnopqrstuvwyzáéíó"},
    {3, 20, "Repaso. Practicar para adquirir rapidez y precisión.", 150, 9604,
     "En la actualidad existen varios",
     " %(),.0123:ABCDEFGHIJLMNOPSTUV[]abcdefghijlmnopqrstuvwxyzáéíñóú"},
};

struct ExamRow {
    // `chars` is the size of the whole text with its line breaks, unlike in the lesson rows, and
    // `longest` is the length of the longest line. `number` is passed to Exam as it is, without
    // taking 1 off.
    int number, chars, lines, longest;
    const char* first;
    const char* last;
} const kExams[] = {
    {1, 4730, 82, 66, "La extinción del contrato de trabajo y, en especial, la materia",
     "tramitación del expediente ante la Autoridad Laboral."},
    {2, 5464, 77, 79, "La generalización de las peticiones de indulto se ha convertido en un",
     "numerus clausus implantado en los delitos imprudentes."},
    {3, 4995, 81, 71, "En ellas radica otra de las condiciones del éxito o fracaso del",
     "imputación."},
};

// Finds the first line that is not blank and cuts the spaces at its end, while those at its start
// stay: " A  " gives " A". A header with nothing but blank lines gives an empty string.
std::string Title(const std::string& header) {
    for (const std::string& line : SplitLines(header))
        if (!Trim(line).empty()) return line.substr(0, line.find_last_not_of(' ') + 1);
    return {};
}

// Gathers the distinct bytes of all lines. Both sides of the later comparison are sets of plain
// char, so it makes no difference whether ñ and the accented letters count as negative values.
std::set<char> CharactersOf(const std::vector<std::string>& lines) {
    std::set<char> used;
    for (const std::string& line : lines) used.insert(line.begin(), line.end());
    return used;
}

// GoogleTest calls SetUpTestSuite once before the first test of the suite and TearDownTestSuite
// once after the last, so the catalogue is not built again for each test. The tests share it and
// must leave it unchanged, or the result of one would depend on which ran before it.
class CatalogueTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { catalogue = new Catalogue; }
    static void TearDownTestSuite() { delete catalogue; }
    static Catalogue* catalogue;
};
// The static member needs this definition outside the class. The pointer stays null until
// SetUpTestSuite has run, so it can be used in the tests but not while other static objects are
// being set up.
Catalogue* CatalogueTest::catalogue = nullptr;

TEST_F(CatalogueTest, EveryLessonKeepsItsSizesAndKeys) {
    for (const LessonRow& row : kLessons) {
        const std::string where =
            "pack " + std::to_string(row.pack) + " lesson " + std::to_string(row.lesson);
        const CoursePack& pack = catalogue->Pack(row.pack);
        // A copy to work on: PrepareLines changes the lines in place, and the expected figures
        // hold for its result, not for the body as stored.
        std::vector<std::string> lines = SplitLines(pack.PackBodies[row.lesson - 1]);
        PrepareLines(lines);
        int chars = 0;
        for (const std::string& line : lines) chars += static_cast<int>(line.size());
        EXPECT_EQ(static_cast<int>(lines.size()), row.lines) << where;
        EXPECT_EQ(chars, row.chars) << where;
        // Ends the whole test when there is no line, because lines[0] is read next. The EXPECT
        // checks around it only note a failure and let the remaining rows run.
        ASSERT_FALSE(lines.empty()) << where;
        // With 0 as the last position to try, rfind can match only at the very start, so this is a
        // prefix test.
        EXPECT_EQ(lines[0].rfind(row.start, 0), 0u) << where << ": " << lines[0];
        const std::string used(row.used);
        EXPECT_EQ(CharactersOf(lines), std::set<char>(used.begin(), used.end())) << where;
        EXPECT_EQ(Title(pack.PackHeaders[row.lesson - 1]), row.title) << where;
        // Looks at the stored body rather than the prepared lines, so a tab fails the test
        // whatever preparing would make of it.
        EXPECT_EQ(pack.PackBodies[row.lesson - 1].find('\t'), std::string::npos) << where;
    }
}

TEST_F(CatalogueTest, ExamsKeepTheirSizesAndEnds) {
    for (const ExamRow& row : kExams) {
        const std::string& text = catalogue->Exam(row.number);
        // Split but not prepared, so the line count, the longest line and the two end lines are
        // those of the stored text, down to any space at a line's end.
        const std::vector<std::string> lines = SplitLines(text);
        EXPECT_EQ(static_cast<int>(text.size()), row.chars) << row.number;
        EXPECT_EQ(static_cast<int>(lines.size()), row.lines) << row.number;
        std::size_t longest = 0;
        for (const std::string& line : lines) longest = std::max(longest, line.size());
        EXPECT_EQ(static_cast<int>(longest), row.longest) << row.number;
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), row.first);
        EXPECT_EQ(lines.back(), row.last);
        EXPECT_EQ(text.find('<'), std::string::npos) << row.number;
    }
}

TEST_F(CatalogueTest, WordSourceHoldsWordsOfEveryLengthTheGamesAskFor) {
    const std::string& text = catalogue->WordSourceText();
    // This is the size of the text as stored. The words below are cut from a trimmed copy, so
    // blanks at either end count here but give no words.
    EXPECT_EQ(text.size(), 10037u);
    EXPECT_EQ(text.rfind("En la actualidad existen varios sistemas operativos libres, varios", 0),
              0u);
    // Words as the games cut them: at blanks and carriage returns, trimmed.
    std::vector<std::string> words;
    std::string word;
    // The separator is not dropped: after the cut it is added to the cleared word and so leads the
    // next piece. "libres,\r\nvarios" gives "libres," and then "\r\nvarios", from which Trim has
    // to take the line break.
    for (char c : Trim(text)) {
        if (c == ' ' || c == '\r') {
            // Two separators in a row leave a piece with nothing but blanks in it, which must not
            // count as a word.
            if (!Trim(word).empty()) words.push_back(Trim(word));
            word.clear();
        }
        word += c;
    }
    // The trimmed text does not end in a separator, so its last word is still waiting when the
    // loop is over.
    if (!Trim(word).empty()) words.push_back(Trim(word));
    EXPECT_EQ(words.size(), 1505u);
    // The length includes signs joined to the word, so "libres," counts as seven. A length that no
    // word has would read as 0 below, since operator[] adds a missing key with that value.
    std::map<std::size_t, int> byLength;
    for (const std::string& w : words) ++byLength[w.size()];
    EXPECT_EQ(byLength[3], 181);
    EXPECT_EQ(byLength[4], 95);
    EXPECT_EQ(byLength[5], 121);
    EXPECT_EQ(byLength[6], 124);
}

TEST_F(CatalogueTest, SpecialExplanations) {
    const std::string numLock =
        "Tenga presente que deberá estar activado este teclado (Luz \"Bloq Num\" encendida)";
    // Only the end of the trimmed explanation is compared, so the text before the reminder may
    // change and blank lines after it do not matter.
    const std::string& first = catalogue->Pack(1).PackHeaders[0];
    EXPECT_EQ(Trim(first).substr(Trim(first).size() - numLock.size()), numLock);
    // Lessons 12 to 20 of pack 2 carry the same explanation: index 11 is lesson 12, and each of
    // the eight after it must be equal to it. An edit to one has to be made in all nine.
    for (int lesson = 13; lesson <= 20; ++lesson)
        EXPECT_EQ(catalogue->Pack(2).PackHeaders[lesson - 1], catalogue->Pack(2).PackHeaders[11])
            << lesson;
}

// Where Spain's explanation names a key that sits elsewhere on the Latin-American keyboard: a
// phrase only Spain's holds, and the phrase the latam one holds in its place.
struct LatamRow {
    int pack, lesson;
    // Has to be found in Spain's text and be absent from the latam one, so a phrase that both
    // texts hold cannot serve here.
    const char* spain;
    const char* latam;
};
// Thirteen lessons have a variant, and a new one needs a row here, or the last loop of the test
// below fails. Lessons 12 to 20 of pack 2 share one Spanish explanation, yet their rows look for
// two different phrases in it: 12 and 20 check which opening mark needs the capitals key, 13 to 19
// the order in which the two marks are named.
const LatamRow kLatamExplanations[] = {
    {0, 19, "a la derecha de la \"Ñ\" y", "a la derecha de la \"P\" y"},
    {2, 11, "del acento, a la derecha de la Ñ,", "del acento, a la derecha de la P,"},
    {2, 12, "(el ¿, con la tecla de mayúsculas", "(el ¡, con la tecla de mayúsculas"},
    {2, 13, "apertura ¡ y ¿", "apertura ¿ y ¡"},
    {2, 14, "apertura ¡ y ¿", "apertura ¿ y ¡"},
    {2, 15, "apertura ¡ y ¿", "apertura ¿ y ¡"},
    {2, 16, "apertura ¡ y ¿", "apertura ¿ y ¡"},
    {2, 17, "apertura ¡ y ¿", "apertura ¿ y ¡"},
    {2, 18, "apertura ¡ y ¿", "apertura ¿ y ¡"},
    {2, 19, "apertura ¡ y ¿", "apertura ¿ y ¡"},
    {2, 20, "(el ¿, con la tecla de mayúsculas", "(el ¡, con la tecla de mayúsculas"},
    {3, 18, "tecla situada a la derecha de la Ñ.", "tecla situada a la derecha de la P."},
    {3, 20, "con Alt Gr pulsado, [ es la tecla a la derecha de la P",
     "con Mayúsculas pulsada, [ es la tecla a la derecha de la Ñ"},
};

// Unlike Title, this keeps the spaces at the end of the line, so the first lines of the two
// explanations are compared to the last character.
std::string FirstLine(const std::string& text) {
    for (const std::string& line : SplitLines(text))
        if (!Trim(line).empty()) return line;
    return {};
}

TEST_F(CatalogueTest, LatinAmericanExplanationsAreShownForLatamOnly) {
    std::set<std::pair<int, int>> withVariant;
    for (const LatamRow& row : kLatamExplanations) {
        const std::string where =
            "pack " + std::to_string(row.pack) + " lesson " + std::to_string(row.lesson);
        // Remembers which lessons have a row, still numbered from 1, for the pass over the whole
        // catalogue further down.
        withVariant.insert({row.pack, row.lesson});
        const std::string& spain = catalogue->Explanation(row.pack, row.lesson - 1, "es");
        const std::string& latam = catalogue->Explanation(row.pack, row.lesson - 1, "latam");
        EXPECT_NE(spain.find(row.spain), std::string::npos) << where;
        // This shows that the Spanish phrase was replaced, and that the latam text is not Spain's
        // with a remark added to it.
        EXPECT_EQ(latam.find(row.spain), std::string::npos) << where;
        EXPECT_NE(latam.find(row.latam), std::string::npos) << where;
        // The catalogue and the menus quote the title.
        EXPECT_EQ(FirstLine(latam), FirstLine(spain)) << where;
        // Takes out each \r\n pair and then looks at what is left: a \r or \n still there stood
        // alone. "a\r\nb\nc" becomes "ab\nc" and fails.
        std::string withoutCrLf = latam;
        for (std::size_t at; (at = withoutCrLf.find("\r\n")) != std::string::npos;)
            withoutCrLf.erase(at, 2);
        EXPECT_EQ(withoutCrLf.find_first_of("\r\n"), std::string::npos) << where;
        // The loop variable has to be unsigned: where plain char is signed these bytes would be
        // negative, never equal to 0x81 or the others, and the check would pass on anything.
        for (unsigned char c : latam)  // no code Windows-1252 leaves unassigned
            EXPECT_TRUE(c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D) << where;
    }
    for (int p = 0; p < kPackCount; ++p)
        for (int i = 0; i < kLessonsPerPack; ++i) {
            const std::string& spain = catalogue->Pack(p).PackHeaders[i];
            // Compares addresses, not contents: for "es" the catalogue must return the very string
            // held in the pack, and a copy with the same text would fail.
            EXPECT_EQ(&catalogue->Explanation(p, i, "es"), &spain);
            // The set counts lessons from 1 and i runs from 0, hence i + 1. A lesson without a row
            // must fall back to the Spanish string itself for "latam", so a variant added without
            // a row is caught here.
            if (!withVariant.count({p, i + 1})) {
                EXPECT_EQ(&catalogue->Explanation(p, i, "latam"), &spain)
                    << "pack " << p << " lesson " << i + 1 << " has a variant nobody checks";
            }
        }
    // Indexes 11 and 19 are lessons 12 and 20, the first and last of those that share an
    // explanation in Spain's version; their latam texts must be equal too.
    EXPECT_EQ(catalogue->Explanation(2, 11, "latam"), catalogue->Explanation(2, 19, "latam"));
}

}  // namespace
