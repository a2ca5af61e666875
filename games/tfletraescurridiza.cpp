/*
 * Builds the form for the jumping-letter game and mirrors a SlipperyGame on it. Timer ticks, keys
 * and buttons go to the game, after which Sync copies its letter, colour, place, scores and
 * interval to the widgets. The game decides when it runs and how fast; Timer1 merely follows.
 * SettingsChanged passes the level and letter choice the other way.
 */
#include "tfletraescurridiza.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "cp1252.h"

namespace {

// Given both to the measurer and to the label, so the height the game reckons with is the height
// on screen.
constexpr int kLetterHeight = 135;
const QColor kYellow(255, 255, 0);
const QColor kNavy(0, 0, 128);

QFont LetterFont() {
    QFont font(QStringLiteral("Arial"));
    // Set in pixels rather than points, because the form is laid out in fixed pixels and the
    // letter must not grow with the screen's DPI setting.
    font.setPixelSize(96);
    font.setBold(true);
    return font;
}

QColor ColourOf(LetterColour colour) {
    switch (colour) {
        case LetterColour::Blue:
            return QColor(0, 0, 255);
        case LetterColour::Waiting:
            return kNavy;
        case LetterColour::Hit:
            return QColor(255, 0, 0);
    }
    // Reached only by a value outside the enumeration; it gives every path a return value.
    return Qt::black;
}

}  // namespace

// The label and the measurer get the same font, so the measured width fits the letter as drawn.
TFLetraEscurridiza::TFLetraEscurridiza(RandomSource& random, CuePlayer& cues,
                                       const KeyboardLayout& layout, QWidget* parent)
    : GameForm(QStringLiteral("El juego de la letra escurridiza"), QSize(617, 283), layout,
               parent),
      LabelLetra(new SpriteText(this, LetterFont())),
      measurer_(*this, LetterFont(), kLetterHeight),
      game_(random, cues, measurer_) {
    setObjectName(QStringLiteral("TFLetraEscurridiza"));
    LabelLetra->setObjectName(QStringLiteral("LabelLetra"));
    LabelLetra->resize(0, kLetterHeight);

    auto* labelMensaje = TextLabel(this, QStringLiteral("LabelMensaje"),
                                   QStringLiteral("Finaliza el juego cuando quieras pulsando la "
                                                  "tecla ESC\n\rCuantos más puntos consigas, mayor "
                                                  "será la dificultad"),
                                   DesignFont(14, true), kNavy);
    labelMensaje->setAlignment(Qt::AlignCenter);
    labelMensaje->setGeometry(0, 0, width(), 49);
    // The message was created after the letter and would cover it. The yellow panel comes later
    // still and so stays above the letter.
    LabelLetra->raise();

    auto* panel1 = Panel(this, QStringLiteral("Panel1"), kYellow);
    panel1->setGeometry(0, height() - SlipperyGame::kBottomPanelHeight, width(),
                        SlipperyGame::kBottomPanelHeight);
    scores_ = AddScoreLabels(panel1,
                             {QStringLiteral("LabelPositivos"), QStringLiteral("LabelNegativos"),
                              QStringLiteral("LabelTotal"), QStringLiteral("LabelMax")},
                             4, 19);

    PanelNLetras = Panel(panel1, QStringLiteral("PanelNLetras"), kYellow);
    PanelNLetras->setFrameStyle(QFrame::NoFrame);
    PanelNLetras->setGeometry(372, 3, 242, 77);
    BuildCommonControls(panel1, PanelNLetras, GameLevel::Novato,
                        QStringLiteral("Con todas las letras"));
    for (QPushButton* button : {ButtonComenzar, ButtonTerminar})
        button->setGeometry(226, 24, 140, 32);
    RadioGroupModalidad->setGeometry(2, 0, 238, 42);
    CheckLetras->setGeometry(4, 50, 131, 20);
    LabelLetras->setGeometry(136, 50, 37, 20);
    EditLetras->setGeometry(174, 49, 64, 22);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(SlipperyGame::kFirstInterval);
    connect(Timer1, &QTimer::timeout, this, &TFLetraEscurridiza::Timer1Timer);
    SettingsChanged();
    Sync();
}

void TFLetraEscurridiza::SettingsChanged() {
    // Replaces the whole settings object at once, so its values always come from the same moment.
    game_.settings = {SelectedLevel(), CheckLetras->isChecked(), OwnLetters()};
}

void TFLetraEscurridiza::FormShow() {
    game_.FormShow();
    Sync();
}

void TFLetraEscurridiza::FormClose() {
    game_.FormClose();
    Sync();
}

void TFLetraEscurridiza::ButtonComenzarClick() {
    game_.ButtonComenzarClick();
    Sync();
    setFocus();
}

void TFLetraEscurridiza::ButtonTerminarClick() {
    game_.ButtonTerminarClick();
    Sync();
}

void TFLetraEscurridiza::FormKeyPress(unsigned char ch) {
    game_.Key(ch);
    Sync();
}

// Sync runs first because a refusal means the game has stopped its timer: Timer1 has to stop too
// before the message appears, or it could tick again behind it.
void TFLetraEscurridiza::Timer1Timer() {
    const auto refusal = game_.Tick();
    Sync();
    if (refusal) ShowRefusal(*refusal);
}

void TFLetraEscurridiza::Sync() {
    const QString letter = cp1252::ToQString(game_.Letter());
    LabelLetra->SetText(letter);
    LabelLetra->SetColour(ColourOf(game_.Colour()));
    LabelLetra->setGeometry(game_.LetterLeft(), game_.LetterTop(),
                            measurer_.TextWidth(game_.Letter()), kLetterHeight);
    scores_.Show(game_.Lines());
    // Setting the interval of a running QTimer restarts its countdown. Sync also runs on each key,
    // so without this test a key pressed 1400 ms into a 1500 ms wait would put the jump off to
    // 2900 ms.
    if (Timer1->interval() != game_.Interval()) Timer1->setInterval(game_.Interval());
    FollowTimer(*Timer1, game_.TimerRunning());
    ShowPlaying(game_.EndButtonShown(), PanelNLetras);
}
