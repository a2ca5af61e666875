/*
 * Builds the frame, shared controls and keyboard path of a game window, leaving the play itself to
 * virtual methods. BuildCommonControls must run before a key is routed or the level or letters are
 * read, because the control pointers are null until then. Key events from the window and from the
 * letters box meet in RouteKey, which either clicks a visible button or composes characters
 * through keyInput_ and hands them to FormKeyPress. ShowPlaying swaps the two buttons and so also
 * decides whether Enter or Esc acts.
 */
#include "game_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "cp1252.h"
#include "marble_paint_box.h"
#include "message_box.h"
#include "window_opening.h"

GameForm::GameForm(const QString& caption, QSize clientSize, const KeyboardLayout& layout,
                   QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      keyInput_(layout) {
    setWindowTitle(caption);
    setFixedSize(clientSize);
    setFocusPolicy(Qt::StrongFocus);
    // Accents are composed from the keyboard layout's own compositions, as in the main window.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    PaintBox1 = new MarblePaintBox(this);
    // The size is fixed before this, so rect() already covers the whole client area.
    PaintBox1->setGeometry(rect());
    PaintBox1->lower();
}

void GameForm::BuildCommonControls(QWidget* buttonParent, QWidget* settingsParent,
                                   GameLevel selectedLevel, const QString& checkText) {
    ButtonComenzar = new QPushButton(QStringLiteral("Comenzar (ENTER)"), buttonParent);
    ButtonComenzar->setObjectName(QStringLiteral("ButtonComenzar"));
    ButtonTerminar = new QPushButton(QStringLiteral("Terminar partida"), buttonParent);
    ButtonTerminar->setObjectName(QStringLiteral("ButtonTerminar"));
    ButtonTerminar->hide();
    // The enum value doubles as the item index, so these labels must keep the order of GameLevel:
    // Normal is 1 and checks the second item.
    RadioGroupModalidad = RadioGroup(
        settingsParent, QStringLiteral("RadioGroupModalidad"), QStringLiteral("Niveles del juego "),
        {QStringLiteral("Novato"), QStringLiteral("Normal"), QStringLiteral("Experto")},
        static_cast<int>(selectedLevel), levels_);
    CheckLetras = new QCheckBox(checkText, settingsParent);
    CheckLetras->setObjectName(QStringLiteral("CheckLetras"));
    CheckLetras->setChecked(true);
    LabelLetras = new QLabel(QStringLiteral("Letras:"), settingsParent);
    LabelLetras->setObjectName(QStringLiteral("LabelLetras"));
    LabelLetras->hide();
    EditLetras = new QLineEdit(settingsParent);
    EditLetras->setObjectName(QStringLiteral("EditLetras"));
    EditLetras->setAttribute(Qt::WA_InputMethodEnabled, false);
    // With the focus in the box, key events go there and not to the window; the filter lets
    // RouteKey have them first.
    EditLetras->installEventFilter(this);
    EditLetras->hide();
    // Clicking one of these must not take the focus, or later keys would go to the control and
    // Space would press it.
    for (QWidget* control :
         std::initializer_list<QWidget*>{ButtonComenzar, ButtonTerminar, CheckLetras})
        control->setFocusPolicy(Qt::NoFocus);

    // Connected only after the initial level and tick are set, so building the controls does not
    // call SettingsChanged.
    connect(ButtonComenzar, &QPushButton::clicked, this, [this] { ButtonComenzarClick(); });
    connect(ButtonTerminar, &QPushButton::clicked, this, [this] { ButtonTerminarClick(); });
    connect(CheckLetras, &QCheckBox::clicked, this, [this] { CheckLetrasClick(); });
    connect(CheckLetras, &QCheckBox::toggled, this, [this] { SettingsChanged(); });
    // Picking another level switches one radio button off and another on, so SettingsChanged runs
    // twice for one choice.
    connect(levels_, &QButtonGroup::idToggled, this, [this] { SettingsChanged(); });
    connect(EditLetras, &QLineEdit::textChanged, this, [this] { SettingsChanged(); });
}

// A size in pixels keeps the text in step with the fixed pixel geometry, whatever the screen's
// DPI.
QFont GameForm::DesignFont(int pixels, bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QFrame* GameForm::Panel(QWidget* parent, const QString& name, const QColor& colour) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // A child widget does not paint its own background by default; without this the palette colour
    // would not show.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, colour);
    panel->setPalette(palette);
    return panel;
}

QLabel* GameForm::TextLabel(QWidget* parent, const QString& name, const QString& text,
                            const QFont& font, const QColor& colour) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

QGroupBox* GameForm::RadioGroup(QWidget* parent, const QString& name, const QString& title,
                                const QStringList& items, int selected, QButtonGroup*& group) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(name);
    group = new QButtonGroup(box);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(6, 2, 2, 2);
    row->setSpacing(4);
    for (int i = 0; i < items.size(); ++i) {
        auto* item = new QRadioButton(items[i], box);
        item->setFocusPolicy(Qt::NoFocus);
        item->setChecked(i == selected);
        // The id is the index, so checkedId() gives the item's position, or -1 if selected matched
        // no item.
        group->addButton(item, i);
        row->addWidget(item);
    }
    return box;
}

GameLevel GameForm::SelectedLevel() const { return static_cast<GameLevel>(levels_->checkedId()); }

std::string GameForm::OwnLetters() const { return cp1252::FromQString(EditLetras->text()); }

// Runs on clicks only: a setChecked from code reaches SettingsChanged but leaves the letters box
// shown or hidden as it was.
void GameForm::CheckLetrasClick() {
    const bool own = !CheckLetras->isChecked();
    LabelLetras->setVisible(own);
    EditLetras->setVisible(own);
    if (own) EditLetras->setFocus();
}

void GameForm::ShowRefusal(const std::string& text) {
    ShowMessageBox(cp1252::ToQString(text), mkError);
}

void GameForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // FormShow depends on the result of CentreOnOpening, so not every show event need start the
    // form afresh.
    if (CentreOnOpening(*this, *event)) FormShow();
}

void GameForm::closeEvent(QCloseEvent* event) {
    FormClose();
    QWidget::closeEvent(event);
}

void GameForm::keyPressEvent(QKeyEvent* event) { RouteKey(event, true, nullptr); }

void GameForm::keyReleaseEvent(QKeyEvent* event) { RouteKey(event, false, nullptr); }

bool GameForm::eventFilter(QObject* watched, QEvent* event) {
    // Returning true keeps the event from the box; false lets the box handle the key itself.
    if (watched == EditLetras &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease))
        return RouteKey(static_cast<QKeyEvent*>(event), event->type() == QEvent::KeyPress,
                        EditLetras);
    return QWidget::eventFilter(watched, event);
}

// Refusing to move the focus makes Tab arrive in keyPressEvent like other keys.
bool GameForm::focusNextPrevChild(bool) { return false; }

bool GameForm::RouteKey(QKeyEvent* event, bool press, QLineEdit* box) {
    const int key = event->key();
    // isHidden() tests the button's own hidden state, which ShowPlaying sets. When the button is
    // hidden, Enter falls through to the game as an ordinary key.
    if (press && (key == Qt::Key_Return || key == Qt::Key_Enter) && !ButtonComenzar->isHidden()) {
        ButtonComenzar->click();
        return true;
    }
    if (press && key == Qt::Key_Escape && !ButtonTerminar->isHidden()) {
        ButtonTerminar->click();
        return true;
    }
    const std::vector<TypedKey> keys = press ? keyInput_.Press(*event) : keyInput_.Release(*event);
    QString typed;
    for (const TypedKey& k : keys) {
        // An accent carried along with a character counts as a keystroke of its own, sent first:
        // deadAccent 180 with code 120 calls FormKeyPress(180), then FormKeyPress(120), and types
        // both into the box.
        if (k.deadAccent != 0) {
            FormKeyPress(k.deadAccent);
            typed += cp1252::ToQString(std::string(1, static_cast<char>(k.deadAccent)));
        }
        // A character outside Windows-1252 reaches the game as 0, while the box still gets its
        // real text. Control codes such as 8 go to the game but add nothing to typed.
        FormKeyPress(k.IsForeign() ? 0 : k.code);
        if (k.IsForeign())
            typed += QString::fromStdString(k.foreign);
        else if (k.code >= 32 && k.code != 127)
            typed += cp1252::ToQString(std::string(1, static_cast<char>(k.code)));
    }
    if (!box) return true;
    // Printable characters are typed as composed; editing keys reach the box as they are.
    if (!typed.isEmpty()) {
        box->insert(typed);
        return true;
    }
    return false;
}

GameForm::ScoreLabels GameForm::AddScoreLabels(QWidget* panel, const QStringList& names, int top,
                                               int lineStep) {
    const QFont font = DesignFont(12, true);
    const QColor colours[] = {QColor(0, 0, 128), Qt::red, Qt::black, Qt::black};
    QLabel* lines[4];
    for (int i = 0; i < 4; ++i) {
        // value(i) yields an empty name when the list is too short. With top 10 and lineStep 20
        // the lines sit at 10, 30, 50 and 70.
        lines[i] = TextLabel(panel, names.value(i), {}, font, colours[i]);
        lines[i]->setGeometry(8, top + i * lineStep, 215, 18);
    }
    return {lines[0], lines[1], lines[2], lines[3]};
}

void GameForm::ScoreLabels::Show(const ScoreLines& lines) const {
    positives->setText(cp1252::ToQString(lines.positives));
    negatives->setText(cp1252::ToQString(lines.negatives));
    total->setText(cp1252::ToQString(lines.total));
    best->setText(cp1252::ToQString(lines.best));
}

void GameForm::FollowTimer(QTimer& timer, bool running) {
    // Calling start() on a running timer would begin its interval again, so repeated calls with an
    // unchanged state must do nothing.
    if (running == timer.isActive()) return;
    if (running)
        timer.start();
    else
        timer.stop();
}

void GameForm::ShowPlaying(bool playing, QWidget* settingsPanel) {
    ButtonComenzar->setVisible(!playing);
    ButtonTerminar->setVisible(playing);
    settingsPanel->setVisible(!playing);
}
