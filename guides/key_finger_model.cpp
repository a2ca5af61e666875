/*
 * Turns a Windows-1252 code into the keys to light and the finger markers to label. KeysForChar
 * and FingerMarksForChar are separate walks over constant tables, and both finish with ExtraKeys,
 * which covers the characters that need other dead keys, AltGr or the cedilla. KeyFinger links the
 * two sides: it decides which Shift goes with a key and which marker a modifier lands on. Nothing
 * here keeps state, but several arrays are indexed by enum value or by position in a string, so
 * their order must follow the enums and each other.
 */
#include "key_finger_model.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace {

// Capitals typed with the left hand take the right Shift, and the other way round.
constexpr std::string_view kLeftHandCapitals = "QWERTASDFGZXCVBÉÁ";
// The accented letters sit with the hand that strikes the vowel, not with the hand that strikes
// the accent.
constexpr std::string_view kRightHandCapitals = "POIUYÑLKJHMNÓÍÚ";
constexpr std::string_view kAcuteVowels = "áéíóúÁÉÍÓÚ";
// Lookups compare single bytes. In UTF-8 each accented letter takes two, so the first string would
// have 19 bytes instead of 17 and the build stops here.
static_assert(kLeftHandCapitals.size() == 17 && kRightHandCapitals.size() == 15 &&
                  kAcuteVowels.size() == 10,
              "this file must be compiled with Windows-1252 string literals");

// The cast gives codes above 127 the same char value as the bytes of the literals; comparing the
// unsigned value directly would miss them where char is signed.
bool Contains(std::string_view set, unsigned char ch) {
    return ch != 0 && set.find(static_cast<char>(ch)) != std::string_view::npos;
}

// Indexed by distance from 'a' or 'A', since Key follows the rows of the keyboard and not the
// alphabet: 'q' is entry 16, Shapeq.
constexpr std::array<Key, 26> kLetterKeys = {
    Key::Shapea, Key::Shapeb, Key::Shapec, Key::Shaped, Key::Shapee, Key::Shapef, Key::Shapeg,
    Key::Shapeh, Key::Shapei, Key::Shapej, Key::Shapek, Key::Shapel, Key::Shapem, Key::Shapen,
    Key::Shapeo, Key::Shapep, Key::Shapeq, Key::Shaper, Key::Shapes, Key::Shapet, Key::Shapeu,
    Key::Shapev, Key::Shapew, Key::Shapex, Key::Shapey, Key::Shapez};

struct KeyChars {
    Key key;
    std::string_view chars;
};

// Only the key of the letter itself. The accent's key and the Shift are added by KeysForChar from
// the strings above.
constexpr KeyChars kLetterExtras[] = {
    {Key::Shapea, "Áá"}, {Key::Shapee, "Éé"}, {Key::Shapei, "Íí"},
    {Key::Shapeo, "Óó"}, {Key::Shapeu, "Úú"}, {Key::Shapeenie, "Ññ"},
};

// Each string gathers the signs found on one key, whichever modifier they need. No sign appears
// under two keys, so the order of the entries does not affect the lookup.
constexpr KeyChars kSignKeys[] = {
    {Key::Shapeprimera, "\\ªº"},  {Key::Shape1, "!1|"},          {Key::Shape2, "\"2@"},
    {Key::Shape3, "#3·"},         {Key::Shape4, "$4"},           {Key::Shape5, "%5"},
    {Key::Shape6, "&6¬"},         {Key::Shape7, "/7"},           {Key::Shape8, "(8"},
    {Key::Shape9, ")9"},          {Key::Shape0, "0="},           {Key::ShapeInterCerrar, "'?"},
    {Key::ShapeInterAbrir, "¡¿"}, {Key::Shapeelevado, "[^`"},    {Key::Shapeasterisco, "*+]"},
    {Key::Shapedieresis, "{¨´"},  {Key::Shapecierrallave, "}Ç"}, {Key::Shapemayor, "<>"},
    {Key::Shapepuntoycoma, ",;"}, {Key::Shapedospuntos, ".:"},   {Key::Shapeguion, "-_"},
};

// Gives only the keypad's twin of a character. KeysForChar joins it to the main block's key, so
// '5' lights both Shape5N and Shape5.
std::optional<Key> KeypadKey(unsigned char ch) {
    switch (ch) {
        case 13:
            return Key::ShapeIntroN;
        case '*':
            return Key::ShapeAsteriscoN;
        case '+':
            return Key::ShapeMasN;
        case '-':
            return Key::ShapeMenosN;
        case '.':
            return Key::ShapePuntoN;
        case '/':
            return Key::ShapeDivN;
        case '0':
            return Key::Shape0N;
        case '1':
            return Key::Shape1N;
        case '2':
            return Key::Shape2N;
        case '3':
            return Key::Shape3N;
        case '4':
            return Key::Shape4N;
        case '5':
            return Key::Shape5N;
        case '6':
            return Key::Shape6N;
        case '7':
            return Key::Shape7N;
        case '8':
            return Key::Shape8N;
        case '9':
            return Key::Shape9N;
        default:
            return std::nullopt;
    }
}

// Control codes are key codes here: 16, 17 and 18 give both the left and the right key, and 13
// gives the two shapes that form Enter. The result is empty for characters such as '€', '~' or
// 'ä', whose keys come from ExtraKeys.
std::vector<Key> MainBlockKeys(unsigned char ch) {
    if (ch >= 'a' && ch <= 'z') return {kLetterKeys[ch - 'a']};
    if (ch >= 'A' && ch <= 'Z') return {kLetterKeys[ch - 'A']};
    switch (ch) {
        case 8:
            return {Key::ShapeBorrar};
        case 9:
            return {Key::ShapeTab};
        case 13:
            return {Key::Shapeintro1, Key::Shapeintro2};
        case 16:
            return {Key::Shapemayizq, Key::Shapemayder};
        case 17:
            return {Key::Shapectrlizq, Key::Shapectrlder};
        case 18:
            return {Key::Shapealtizq, Key::Shapealtder};
        case 20:
            return {Key::ShapeBloq};
        case 32:
            return {Key::Shapeespacio};
        default:
            break;
    }
    for (const KeyChars& entry : kLetterExtras) {
        if (Contains(entry.chars, ch)) return {entry.key};
    }
    for (const KeyChars& entry : kSignKeys) {
        if (Contains(entry.chars, ch)) return {entry.key};
    }
    return {};
}

struct FingerChars {
    Finger finger;
    std::string_view chars;
};

// Holds the finger that strikes each character, not the ones holding modifiers. A character
// missing here, such as '|', can still be marked by the fallback in FingerMarksForChar, which
// derives the finger from the key.
constexpr FingerChars kFingerMarks[] = {
    {Finger::LeftPinky, "!1AQZaqzªºÁá\\"},
    {Finger::LeftRing, "\"@2SWXswx"},
    {Finger::LeftMiddle, "#3CDEcde·Éé"},
    {Finger::LeftIndex, "$%45BFGRTVbfgrtv"},
    {Finger::Thumbs, " "},
    {Finger::RightIndex, "&/67HJMNUYhjmnuyÚú"},
    {Finger::RightMiddle, "(,8;IKikÍí"},
    {Finger::RightRing, ").9:LOloÓó"},
    {Finger::RightPinky, "-0=?P_p¡¿Ññ"},
};

struct MarkerChars {
    Marker marker;
    std::string_view chars;
};

// These agree with what KeyFinger says of the keypad keys: '0' belongs to the thumb, the column 1,
// 4, 7 to the index finger. A change to one needs the same change to the other.
constexpr MarkerChars kKeypadMarks[] = {
    {Marker::Shape5N, "0"},     {Marker::Shape6N, "147"},  {Marker::Shape7N, "/258"},
    {Marker::Shape8N, "*.369"}, {Marker::Shape9N, "\r+-"},
};

// Finger starts at 1 and Marker at 0: LeftPinky (1) becomes Shape1 (0) and RightPinky (9) becomes
// Shape9 (8). The keypad markers are out of its reach.
constexpr Marker TwoHandMarker(Finger finger) {
    return static_cast<Marker>(static_cast<int>(finger) - 1);
}

// Keeps each marker at one entry by overwriting its text, so the last caller wins and the order of
// calls decides what is shown.
void PutMark(std::vector<FingerMark>& marks, Marker marker, std::string text) {
    for (FingerMark& mark : marks) {
        if (mark.marker == marker) {
            mark.text = std::move(text);
            return;
        }
    }
    marks.push_back({marker, std::move(text)});
}

}  // namespace

// The names must stay in the order of Key. One too few would still compile and leave a null
// pointer in the last place.
const char* KeyName(Key key) {
    static constexpr const char* kNames[kKeyCount] = {
        "Shapeprimera",  "Shape1",           "Shape2",          "Shape3",      "Shape4",
        "Shape5",        "Shape6",           "Shape7",          "Shape8",      "Shape9",
        "Shape0",        "ShapeInterCerrar", "ShapeInterAbrir", "ShapeBorrar", "ShapeTab",
        "Shapeq",        "Shapew",           "Shapee",          "Shaper",      "Shapet",
        "Shapey",        "Shapeu",           "Shapei",          "Shapeo",      "Shapep",
        "Shapeelevado",  "Shapeasterisco",   "Shapeintro1",     "Shapeintro2", "ShapeBloq",
        "Shapea",        "Shapes",           "Shaped",          "Shapef",      "Shapeg",
        "Shapeh",        "Shapej",           "Shapek",          "Shapel",      "Shapeenie",
        "Shapedieresis", "Shapecierrallave", "Shapemayizq",     "Shapemayor",  "Shapez",
        "Shapex",        "Shapec",           "Shapev",          "Shapeb",      "Shapen",
        "Shapem",        "Shapepuntoycoma",  "Shapedospuntos",  "Shapeguion",  "Shapemayder",
        "Shapectrlizq",  "Shapealtizq",      "Shapeespacio",    "Shapealtder", "Shapectrlder",
        "ShapeBloqNum",  "ShapeDivN",        "ShapeAsteriscoN", "ShapeMenosN", "Shape7N",
        "Shape8N",       "Shape9N",          "ShapeMasN",       "Shape4N",     "Shape5N",
        "Shape6N",       "Shape1N",          "Shape2N",         "Shape3N",     "ShapeIntroN",
        "Shape0N",       "ShapePuntoN",
    };
    return kNames[KeyIndex(key)];
}

// The cases name every Key, and without a default a compiler can warn when a new one is left out.
// Besides the colours, the answer decides which hand holds Shift and where modifier marks go, so
// moving a key to another finger changes those as well.
Finger KeyFinger(Key key) {
    switch (key) {
        case Key::Shapeprimera:
        case Key::Shape1:
        case Key::ShapeTab:
        case Key::Shapeq:
        case Key::ShapeBloq:
        case Key::Shapea:
        case Key::Shapemayizq:
        case Key::Shapemayor:
        case Key::Shapez:
        case Key::Shapectrlizq:
        case Key::Shapealtizq:
            return Finger::LeftPinky;
        case Key::Shape2:
        case Key::Shapew:
        case Key::Shapes:
        case Key::Shapex:
            return Finger::LeftRing;
        case Key::Shape3:
        case Key::Shapee:
        case Key::Shaped:
        case Key::Shapec:
            return Finger::LeftMiddle;
        case Key::Shape4:
        case Key::Shape5:
        case Key::Shaper:
        case Key::Shapet:
        case Key::Shapef:
        case Key::Shapeg:
        case Key::Shapev:
        case Key::Shapeb:
            return Finger::LeftIndex;
        case Key::Shapeespacio:
        case Key::Shape0N:
            return Finger::Thumbs;
        case Key::Shape6:
        case Key::Shape7:
        case Key::Shapey:
        case Key::Shapeu:
        case Key::Shapeh:
        case Key::Shapej:
        case Key::Shapen:
        case Key::Shapem:
        case Key::ShapeBloqNum:
        case Key::Shape7N:
        case Key::Shape4N:
        case Key::Shape1N:
            return Finger::RightIndex;
        case Key::Shape8:
        case Key::Shapei:
        case Key::Shapek:
        case Key::Shapepuntoycoma:
        case Key::ShapeDivN:
        case Key::Shape8N:
        case Key::Shape5N:
        case Key::Shape2N:
            return Finger::RightMiddle;
        case Key::Shape9:
        case Key::Shapeo:
        case Key::Shapel:
        case Key::Shapedospuntos:
        case Key::ShapeAsteriscoN:
        case Key::Shape9N:
        case Key::Shape6N:
        case Key::Shape3N:
        case Key::ShapePuntoN:
            return Finger::RightRing;
        case Key::Shape0:
        case Key::ShapeInterCerrar:
        case Key::ShapeInterAbrir:
        case Key::ShapeBorrar:
        case Key::Shapep:
        case Key::Shapeelevado:
        case Key::Shapeasterisco:
        case Key::Shapeintro1:
        case Key::Shapeintro2:
        case Key::Shapeenie:
        case Key::Shapedieresis:
        case Key::Shapecierrallave:
        case Key::Shapeguion:
        case Key::Shapemayder:
        case Key::Shapealtder:
        case Key::Shapectrlder:
        case Key::ShapeMenosN:
        case Key::ShapeMasN:
        case Key::ShapeIntroN:
            return Finger::RightPinky;
    }
    return Finger::RightPinky;
}

// The same finger of either hand shares a colour, so the nine fingers need only five.
Rgb FingerColour(Finger finger) {
    switch (finger) {
        case Finger::LeftPinky:
        case Finger::RightPinky:
            return kPinkyColour;
        case Finger::LeftRing:
        case Finger::RightRing:
            return kRingColour;
        case Finger::LeftMiddle:
        case Finger::RightMiddle:
            return kMiddleColour;
        case Finger::LeftIndex:
        case Finger::RightIndex:
            return kIndexColour;
        case Finger::Thumbs:
            return kThumbColour;
    }
    return kNeutralColour;
}

namespace {

// What the Spanish keyboard needs beyond the tables above: vowels after the other dead keys,
// the signs typed with AltGr, and the cedilla. Every key a character needs lights in the same
// blink, and every finger that presses one is marked.

bool IsLeftHand(Finger finger) { return finger < Finger::Thumbs; }

// A Shift is held by the hand that does not strike the key.
Key ShiftFor(Key key) { return IsLeftHand(KeyFinger(key)) ? Key::Shapemayder : Key::Shapemayizq; }

// The dead key goes first, with Shift where the accent is its key's upper sign; then the vowel.
// No "ÿ": the code 255 is the dark half of the keyboard's blink.
struct DeadKeyVowels {
    // Paired by position: 'ê' is at index 1 of its vowels and 'e' at index 1 of bases. Both
    // strings need the same length and order, or ExtraKeys would pick the wrong vowel or read past
    // the end.
    std::string_view vowels, bases;
    Key deadKey;
    // Whether the dead key itself needs Shift; a capital vowel asks for its own Shift separately.
    bool shifted;
    std::string_view sign;
};

constexpr DeadKeyVowels kDeadKeyVowels[] = {
    {"äëïöüÄËÏÖÜ", "aeiouAEIOU", Key::Shapedieresis, true, "¨"},
    {"àèìòùÀÈÌÒÙ", "aeiouAEIOU", Key::Shapeelevado, false, "`"},
    {"âêîôûÂÊÎÔÛ", "aeiouAEIOU", Key::Shapeelevado, true, "^"},
};

// This list only adds AltGr. The key to strike comes from kSignKeys, or from kMoreKeys for '~' and
// '€'.
constexpr std::string_view kAltGrSigns = "\\|@#~€¬[]{}";

// Characters MainBlockKeys does not know. The capital 'Ç' is already in kSignKeys, so only the
// small one is here.
constexpr KeyChars kMoreKeys[] = {
    {Key::Shape4, "~"},
    {Key::Shapee, "€"},
    {Key::Shapecierrallave, "ç"},
};

struct KeyPress {
    Key key;
    std::string text;  // the finger's mark
};

struct BeyondTheTables {
    std::vector<Key> keys;            // struck, where the tables above give no key
    std::vector<KeyPress> modifiers;  // dead keys struck first, Shift and AltGr held
};

// For 'Ê', found at index 6, the base is 'E' and the struck key Shapee. The modifiers are
// Shapeelevado with "^", the left Shift for that dead key and the right Shift for the capital, in
// that order. An ordinary character leaves both lists empty, which FingerMarksForChar uses as a
// test.
BeyondTheTables ExtraKeys(unsigned char ch) {
    BeyondTheTables extra;
    if (ch == 0) return extra;
    for (const DeadKeyVowels& accent : kDeadKeyVowels) {
        const std::size_t at = accent.vowels.find(static_cast<char>(ch));
        if (at == std::string_view::npos) continue;
        const char base = accent.bases[at];
        const bool capital = base >= 'A' && base <= 'Z';
        // Small and capital vowels share one key, so each is measured from its own end of the
        // alphabet: 'E' and 'e' both give entry 4.
        const Key vowel = kLetterKeys[(capital ? base - 'A' : base - 'a')];
        extra.keys.push_back(vowel);
        extra.modifiers.push_back({accent.deadKey, std::string(accent.sign)});
        if (accent.shifted) extra.modifiers.push_back({ShiftFor(accent.deadKey), "My"});
        if (capital) extra.modifiers.push_back({ShiftFor(vowel), "My"});
    }
    for (const KeyChars& entry : kMoreKeys) {
        if (Contains(entry.chars, ch)) extra.keys.push_back(entry.key);
    }
    if (ch == static_cast<unsigned char>('Ç'))
        extra.modifiers.push_back({ShiftFor(Key::Shapecierrallave), "My"});
    if (Contains(kAltGrSigns, ch)) extra.modifiers.push_back({Key::Shapealtder, "Gr"});
    return extra;
}

// Extra keys may already be in the list, and a key should be listed once however many reasons it
// has to light.
void AddKey(std::vector<Key>& keys, Key key) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
}

}  // namespace

// 'Á' gives Shapea, then the right Shift, then the accent's key Shapedieresis; '#' gives Shape3
// and then AltGr. The code 0 and characters in no table give an empty list.
std::vector<Key> KeysForChar(unsigned char ch) {
    std::vector<Key> keys;
    if (ch == 0) return keys;
    const BeyondTheTables extra = ExtraKeys(ch);
    if (auto keypad = KeypadKey(ch)) keys.push_back(*keypad);
    for (Key key : MainBlockKeys(ch)) keys.push_back(key);
    for (Key key : extra.keys) AddKey(keys, key);
    // No check for duplicates is needed for these three: MainBlockKeys returns only the letter's
    // own key for the characters in those strings, and ExtraKeys adds nothing for them.
    if (Contains(kLeftHandCapitals, ch)) keys.push_back(Key::Shapemayder);
    if (Contains(kRightHandCapitals, ch)) keys.push_back(Key::Shapemayizq);
    if (Contains(kAcuteVowels, ch)) keys.push_back(Key::Shapedieresis);
    for (const KeyPress& press : extra.modifiers) AddKey(keys, press.key);
    return keys;
}

// Undoes TwoHandMarker for the first nine markers. The keypad set covers one hand from the thumb
// on: Shape5N gives 9 - 9 + 5, Thumbs, and Shape9N gives 13 - 9 + 5, RightPinky.
Finger MarkerFinger(Marker marker) {
    const int index = MarkerIndex(marker);
    return IsKeypadMarker(marker)
               ? static_cast<Finger>(index - MarkerIndex(Marker::Shape5N) + int(Finger::Thumbs))
               : static_cast<Finger>(index + 1);
}

// In the order of Marker, which has the two-hand set first and the keypad set after it.
const char* MarkerName(Marker marker) {
    static constexpr const char* kNames[kMarkerCount] = {
        "Shape1", "Shape2", "Shape3",  "Shape4",  "Shape5",  "Shape6",  "Shape7",
        "Shape8", "Shape9", "Shape5N", "Shape6N", "Shape7N", "Shape8N", "Shape9N",
    };
    return kNames[MarkerIndex(marker)];
}

// '5' gets two marks, Shape7N for the keypad and Shape4 for the main block, both reading "5". The
// striking fingers are marked first because the modifiers may then take over their text.
std::vector<FingerMark> FingerMarksForChar(unsigned char ch) {
    std::vector<FingerMark> marks;
    if (ch == 0) return marks;
    const std::string itself(1, static_cast<char>(ch));
    // The strings share no character, so at most one keypad marker is added and a plain push_back
    // cannot repeat it.
    for (const MarkerChars& entry : kKeypadMarks) {
        if (Contains(entry.chars, ch)) marks.push_back({entry.marker, itself});
    }
    bool fingerMarked = false;
    for (const FingerChars& entry : kFingerMarks) {
        if (Contains(entry.chars, ch)) {
            // A space would leave the marker looking blank, so the thumbs get the letters "sp"
            // instead.
            marks.push_back(
                {TwoHandMarker(entry.finger), entry.finger == Finger::Thumbs ? "sp" : itself});
            fingerMarked = true;
        }
    }
    const BeyondTheTables extra = ExtraKeys(ch);
    // Works out the finger from the key only when the table above had no answer and the character
    // has extras. For '€' the struck key is Shapee, so the left middle finger is marked.
    if (!fingerMarked && !(extra.keys.empty() && extra.modifiers.empty())) {
        // The main block's key goes in front when there is one, because only the front key gets
        // the mark: '[' has Shapeelevado from the tables and nothing but AltGr from ExtraKeys.
        std::vector<Key> struck = MainBlockKeys(ch);
        struck.insert(struck.end(), extra.keys.begin(), extra.keys.end());
        if (!struck.empty()) marks.push_back({TwoHandMarker(KeyFinger(struck.front())), itself});
    }
    // The accent must come before Shift. For 'Á' both belong to Shape9 and "My" replaces the
    // accent; for 'Ó' Shift is on Shape1, so both stay visible.
    if (Contains(kAcuteVowels, ch)) PutMark(marks, Marker::Shape9, "´");
    if (Contains(kLeftHandCapitals, ch)) PutMark(marks, Marker::Shape9, "My");
    if (Contains(kRightHandCapitals, ch)) PutMark(marks, Marker::Shape1, "My");
    // Runs last, in the order ExtraKeys built. With '[' the right little finger both strikes the
    // key and holds AltGr, so its mark ends as "Gr".
    for (const KeyPress& press : extra.modifiers)
        PutMark(marks, TwoHandMarker(KeyFinger(press.key)), press.text);
    return marks;
}
