/*
 * Builds the form for a game of falling letter groups and shows on it the state kept by a
 * RainGame. Timers, keys and buttons call into the game, and Sync then copies its state to the
 * labels, water, counters and timers; the wave timer alone moves its picture directly. Settings go
 * the other way, gathered from the controls into game_.settings. The constructor has to create
 * each widget and timer before its first Sync, which uses them without checking.
 */
#include "tfjuegoagua.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "cp1252.h"
#include "group_label.h"
#include "svg_picture.h"

namespace {

// Shared by the play panel, the wave strip and the water below it, so that the three keep the same
// edges.
constexpr int kPlayWidth = 577;
constexpr int kStripHeight = 17;
const QColor kAqua(150, 235, 255);
const QColor kWaveBlue(40, 100, 210);
const QColor kWaterBlue(20, 70, 180);
const QColor kNavy(0, 0, 128);
const QColor kSilver(236, 233, 216);

QLabel* Picture(QWidget* parent, const QString& name, const QString& path) {
    auto* picture = new QLabel(parent);
    picture->setObjectName(name);
    picture->setPixmap(RenderSvg(path));
    // The size comes from the device-independent size, not the raw pixel count: a pixmap 200
    // pixels wide at pixel ratio 2 gives a label 100 wide.
    picture->resize(picture->pixmap().deviceIndependentSize().toSize());
    return picture;
}

QWidget* Filled(QWidget* parent, const QString& name, const QColor& colour) {
    auto* box = new QWidget(parent);
    box->setObjectName(name);
    // A plain child widget does not paint its palette's window colour by itself; without this flag
    // the box would show whatever lies behind it.
    box->setAutoFillBackground(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, colour);
    box->setPalette(palette);
    return box;
}

}  // namespace

TFJuegoAgua::TFJuegoAgua(const WordSource& words, RandomSource& random, CuePlayer& cues,
                         const KeyboardLayout& layout, QWidget* parent)
    : GameForm(QStringLiteral("Lluvia de letras"), QSize(597, 418), layout, parent),
      game_(words, random, cues) {
    setObjectName(QStringLiteral("TFJuegoAgua"));
    auto* label8 =
        TextLabel(this, QStringLiteral("Label8"),
                  QStringLiteral("Debe teclear cada grupo ó palabra  antes de que llegue abajo"),
                  DesignFont(15, true), kNavy);
    label8->setAlignment(Qt::AlignCenter);
    label8->setGeometry(0, 4, width(), 22);

    PanelJuego = Filled(this, QStringLiteral("PanelJuego"), kAqua);
    PanelJuego->setGeometry(10, 28, kPlayWidth, RainGame::kPlayHeight);
    for (int i = 0; i < RainGame::kGroupCount; ++i) {
        // The labels are made before PanelAgua, and later siblings stack on top, so a group that
        // reaches the water passes behind it.
        groupLabels_[i] = new GroupLabel(PanelJuego);
        groupLabels_[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        // Starts one group height above the panel's top edge, where the parent clips the label out
        // of sight.
        groupLabels_[i]->setGeometry(RainGame::kGroupLefts[i], -RainGame::kGroupHeight, 114,
                                     RainGame::kGroupHeight);
    }
    PanelAgua = new QWidget(PanelJuego);
    PanelAgua->setObjectName(QStringLiteral("PanelAgua"));
    auto* panel3 = Filled(PanelAgua, QStringLiteral("Panel3"), kWaveBlue);
    panel3->setGeometry(0, 0, kPlayWidth, kStripHeight);
    imgcenefa =
        Picture(panel3, QStringLiteral("imgcenefa"), QStringLiteral(":/pictures/cenefa.svg"));
    // Aligns the picture with the bottom of the strip: one 20 high would sit at y = -3, its top 3
    // rows cut off by the strip.
    imgcenefa->move(RainGame::kWaveStart, kStripHeight - imgcenefa->height());
    Panel2 = Filled(PanelAgua, QStringLiteral("Panel2"), kWaterBlue);
    // A child of the water body, so it is clipped to it: even when set visible, it shows only as
    // far down as the water is deep.
    ImgJuegoTerminado = Picture(Panel2, QStringLiteral("ImgJuegoTerminado"),
                                QStringLiteral(":/pictures/juego_terminado.svg"));
    ImgJuegoTerminado->move(212, 101);
    ImgJuegoTerminado->hide();

    const QFont counts = DesignFont(13, true);
    TextLabel(this, QStringLiteral("Label6"), QStringLiteral("Nº de grupos escritos:"), counts,
              Qt::black)
        ->setGeometry(12, 324, 150, 20);
    LabelPuntos =
        TextLabel(this, QStringLiteral("LabelPuntos"), QStringLiteral("0"), counts, kNavy);
    LabelPuntos->setGeometry(165, 324, 40, 20);
    TextLabel(this, QStringLiteral("Label7"), QStringLiteral("Nº de grupos perdidos:"), counts,
              Qt::black)
        ->setGeometry(12, 345, 150, 20);
    LabelErrores =
        TextLabel(this, QStringLiteral("LabelErrores"), QStringLiteral("0"), counts, Qt::red);
    LabelErrores->setGeometry(165, 345, 40, 20);

    PanelConLetras = Panel(this, QStringLiteral("PanelConLetras"), kSilver);
    PanelConLetras->setGeometry(205, 322, 382, 92);
    BuildCommonControls(this, PanelConLetras, GameLevel::Normal,
                        QStringLiteral("Con todas las letras al azar"));
    ButtonComenzar->setObjectName(QStringLiteral("BtnComenzar"));
    ButtonTerminar->setObjectName(QStringLiteral("BtnTerminar"));
    for (QPushButton* button : {ButtonComenzar, ButtonTerminar})
        button->setGeometry(20, 372, 160, 32);
    auto* radioGroupNLetras = RadioGroup(
        PanelConLetras, QStringLiteral("RadioGroupNLetras"),
        QStringLiteral("Nº de letras en cada grupo "),
        {QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")}, 1,
        groupSizes_);
    radioGroupNLetras->setGeometry(4, 3, 156, 42);
    RadioGroupModalidad->setGeometry(163, 3, 215, 42);
    CheckLetras->setGeometry(8, 48, 190, 20);
    CBConPalabras = new QCheckBox(QStringLiteral("Usar palabras reales"), PanelConLetras);
    CBConPalabras->setObjectName(QStringLiteral("CBConPalabras"));
    // Clicking the box must not take the keyboard focus away from the form, which receives the
    // keys of the game.
    CBConPalabras->setFocusPolicy(Qt::NoFocus);
    CBConPalabras->setGeometry(8, 69, 190, 20);
    LabelLetras->setGeometry(200, 48, 45, 20);
    EditLetras->setGeometry(245, 47, 130, 22);

    // Fires for the option switched off as well as the one switched on, so one change gathers the
    // settings twice; that is harmless, as the last call leaves the final choice.
    connect(groupSizes_, &QButtonGroup::idToggled, this, [this] { SettingsChanged(); });
    // clicked is not emitted when code calls setChecked, but toggled is. The settings therefore
    // follow every change of the box, while the letter controls are shown or hidden only on a
    // click.
    connect(CBConPalabras, &QCheckBox::clicked, this, [this] { CBConPalabrasClick(); });
    connect(CBConPalabras, &QCheckBox::toggled, this, [this] { SettingsChanged(); });
    for (int i = 0; i < RainGame::kGroupCount; ++i) {
        timers_[i] = new QTimer(this);
        timers_[i]->setObjectName(QStringLiteral("Timer%1").arg(i + 1));
        timers_[i]->setInterval(RainGame::kTimerIntervals[i]);
        // The index is captured by value, so each timer keeps its own group number after the loop
        // has ended.
        connect(timers_[i], &QTimer::timeout, this, [this, i] { TimerTimer(i); });
    }
    TimerAgua = new QTimer(this);
    TimerAgua->setObjectName(QStringLiteral("TimerAgua"));
    TimerAgua->setInterval(50);
    connect(TimerAgua, &QTimer::timeout, this, &TFJuegoAgua::TimerAguaTimer);
    // The controls already hold their starting values and will not signal them, so the settings
    // are read once by hand before the first Sync.
    SettingsChanged();
    Sync();
}

void TFJuegoAgua::SettingsChanged() {
    // Button ids count from 0 in the order of the captions, so id 1, caption "4", gives 3 + 1 = 4
    // letters. One option must stay checked: with none, checkedId() is -1 and the size would be 2.
    game_.settings = {SelectedLevel(), 3 + groupSizes_->checkedId(), CheckLetras->isChecked(),
                      OwnLetters(), CBConPalabras->isChecked()};
}

void TFJuegoAgua::CBConPalabrasClick() {
    const bool letters = !CBConPalabras->isChecked();
    CheckLetras->setVisible(letters);
    // With all letters chosen, the player's own letters are not in use, so their label and field
    // keep the visibility they have.
    if (CheckLetras->isChecked()) return;
    LabelLetras->setVisible(letters);
    EditLetras->setVisible(letters);
}

void TFJuegoAgua::FormShow() {
    game_.FormShow();
    Sync();
}

void TFJuegoAgua::FormClose() {
    game_.FormClose();
    Sync();
}

void TFJuegoAgua::ButtonComenzarClick() {
    if (auto refusal = game_.Start()) {
        // The controls are brought to the game's state before the refusal shows, and the focus
        // moves to the form only when the game did start.
        Sync();
        ShowRefusal(*refusal);
        return;
    }
    Sync();
    setFocus();
}

void TFJuegoAgua::ButtonTerminarClick() {
    game_.ButtonTerminarClick();
    Sync();
}

void TFJuegoAgua::FormKeyPress(unsigned char ch) {
    game_.Key(ch);
    Sync();
}

void TFJuegoAgua::TimerTimer(int group) {
    game_.Tick(group);
    Sync();
}

// Runs every 50 ms, so it moves just the wave picture instead of doing a full Sync. Anything else
// that is to change on screen has to wait for the next Sync.
void TFJuegoAgua::TimerAguaTimer() {
    game_.WaveTick();
    imgcenefa->move(game_.WaveLeft(), imgcenefa->y());
}

void TFJuegoAgua::Sync() {
    for (int i = 0; i < RainGame::kGroupCount; ++i) {
        const FallingGroup& group = game_.Group(i);
        const ShadeColour shade = RainGame::Shade(group.shade);
        groupLabels_[i]->SetText(cp1252::ToQString(group.text));
        groupLabels_[i]->SetColour(QColor(shade.red, shade.green, shade.blue));
        groupLabels_[i]->move(RainGame::kGroupLefts[i], group.top);
        // All group timers follow the same flag, so the groups start and stop together, though
        // each falls at its own interval.
        FollowTimer(*timers_[i], game_.Falling());
    }
    FollowTimer(*TimerAgua, game_.WaveRunning());
    imgcenefa->move(game_.WaveLeft(), imgcenefa->y());
    const int water = game_.WaterHeight();
    PanelAgua->setGeometry(0, RainGame::kPlayHeight - water, kPlayWidth, water);
    // The strip takes the first 17 rows of the water and the body the rest: a height of 60 leaves
    // 43. At a height of 10 the difference is -7, held at 0, and PanelAgua clips the strip to 10
    // rows.
    Panel2->setGeometry(0, kStripHeight, kPlayWidth, std::max(0, water - kStripHeight));
    ImgJuegoTerminado->setVisible(game_.GameOverShown());
    LabelPuntos->setText(QString::number(game_.Hits()));
    LabelErrores->setText(QString::number(game_.Lost()));
    ShowPlaying(game_.Falling(), PanelConLetras);
}
