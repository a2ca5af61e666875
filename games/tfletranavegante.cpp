/*
 * Builds the form for the sailing-row game and mirrors a SailingGame on it. Each tick, key or
 * button goes to the game first, and Sync then redraws the row against the right edge and updates
 * scores, interval and timer. Both a tick and a key can bring back a refusal, shown once the form
 * is up to date.
 */
#include "tfletranavegante.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "cp1252.h"

namespace {

constexpr int kBottomPanelHeight = 79;
const QColor kYellow(255, 255, 0);
const QColor kNavy(0, 0, 128);

QFont RowFont() {
    // The label and the measurer are both given this font; if they differed, the row would be cut
    // off or stand away from the right edge.
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(96);
    font.setBold(true);
    return font;
}

}  // namespace

TFLetraNavegante::TFLetraNavegante(RandomSource& random, CuePlayer& cues,
                                   const KeyboardLayout& layout, QWidget* parent)
    : GameForm(QStringLiteral("El juego de la letra navegante"), QSize(616, 303), layout,
               parent),
      StaticText1(new SpriteText(this, RowFont())),
      measurer_(*this, RowFont()),
      game_(random, cues, measurer_) {
    setObjectName(QStringLiteral("TFLetraNavegante"));
    StaticText1->setObjectName(QStringLiteral("StaticText1"));

    auto* label1 = TextLabel(
        this, QStringLiteral("Label1"),
        QStringLiteral("Si las letras llegan a la parte izquierda de la ventana habrás perdido"),
        DesignFont(14, true), kNavy);
    label1->setAlignment(Qt::AlignCenter);
    label1->setGeometry(0, 2, width(), 22);
    // Puts the row above the message, which was created later; the yellow panel, created after
    // this call, still covers both.
    StaticText1->raise();

    auto* panel1 = Panel(this, QStringLiteral("Panel1"), kYellow);
    panel1->setGeometry(0, height() - kBottomPanelHeight, width(), kBottomPanelHeight);
    scores_ = AddScoreLabels(panel1,
                             {QStringLiteral("LabelPuntuacion"), QStringLiteral("LabelNeg"),
                              QStringLiteral("LabelTotal"), QStringLiteral("LabelMax")},
                             3, 18);

    PanelNLetras = Panel(panel1, QStringLiteral("PanelNLetras"), kYellow);
    PanelNLetras->setFrameStyle(QFrame::NoFrame);
    PanelNLetras->setGeometry(371, 2, 242, 75);
    BuildCommonControls(panel1, PanelNLetras, GameLevel::Novato,
                        QStringLiteral("Con todas las letras"));
    for (QPushButton* button : {ButtonComenzar, ButtonTerminar})
        button->setGeometry(226, 23, 140, 32);
    RadioGroupModalidad->setGeometry(2, 0, 238, 42);
    CheckLetras->setGeometry(4, 49, 131, 20);
    LabelLetras->setGeometry(136, 49, 37, 20);
    EditLetras->setGeometry(174, 48, 64, 22);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(SailingGame::kFirstInterval);
    connect(Timer1, &QTimer::timeout, this, &TFLetraNavegante::Timer1Timer);
    // Reads the starting values of the controls, which were set without a signal reaching this
    // form's game, before Sync shows the game for the first time.
    SettingsChanged();
    Sync();
}

void TFLetraNavegante::SettingsChanged() {
    game_.settings = {SelectedLevel(), CheckLetras->isChecked(), OwnLetters()};
}

void TFLetraNavegante::FormShow() {
    game_.FormShow();
    Sync();
}

void TFLetraNavegante::FormClose() {
    game_.FormClose();
    Sync();
}

void TFLetraNavegante::ButtonComenzarClick() {
    game_.ButtonComenzarClick();
    Sync();
    setFocus();
}

void TFLetraNavegante::ButtonTerminarClick() {
    game_.ButtonTerminarClick();
    Sync();
}

void TFLetraNavegante::FormKeyPress(unsigned char ch) {
    // A key may run ticks inside the game, so it can be refused just as a timer tick can. Sync
    // comes before the message so that Timer1 has already followed the game's stop.
    const auto refusal = game_.Key(ch);
    Sync();
    if (refusal) ShowRefusal(*refusal);
}

void TFLetraNavegante::Timer1Timer() {
    const auto refusal = game_.Tick();
    Sync();
    if (refusal) ShowRefusal(*refusal);
}

void TFLetraNavegante::Sync() {
    const int rowWidth = measurer_.TextWidth(game_.Row());
    StaticText1->SetText(cp1252::ToQString(game_.Row()));
    // The right edge stays fixed and the row grows to the left: in a window 616 wide, a row of 150
    // starts at 466, and one of 616 starts at 0, the width at which the game is lost.
    StaticText1->setGeometry(width() - rowWidth, game_.RowTop(), rowWidth, measurer_.TextHeight());
    scores_.Show(game_.Lines());
    // Only a real change is passed on, since setInterval restarts a running timer's countdown;
    // otherwise steady typing, which calls Sync on each key, would hold back the next letter.
    if (Timer1->interval() != game_.Interval()) Timer1->setInterval(game_.Interval());
    FollowTimer(*Timer1, game_.TimerRunning());
    ShowPlaying(game_.EndButtonShown(), PanelNLetras);
}
