#pragma once

#include <QWidget>
#include <string>

#include "game_level.h"
#include "key_input.h"
#include "score_board.h"

class MarblePaintBox;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// What the three game windows share: a fixed, always-on-top window centred on the screen over
// a marble background, that sees every key first; the start and end buttons in one place
// (Enter and Esc while they show); the level group and the letters controls.
class GameForm : public QWidget {
    Q_OBJECT
  public:
    QPushButton* StartButton() const { return ButtonComenzar; }
    // The keyboard whose dead keys the game composes.
    void SetKeyboardLayout(const KeyboardLayout& layout) { keyInput_.SetLayout(layout); }

  protected:
    // layout outlives the window, or is replaced by SetKeyboardLayout first.
    GameForm(const QString& caption, QSize clientSize, const KeyboardLayout& layout,
             QWidget* parent);

    virtual void FormShow() = 0;
    virtual void FormClose() = 0;
    virtual void FormKeyPress(unsigned char ch) = 0;
    virtual void ButtonComenzarClick() = 0;
    virtual void ButtonTerminarClick() = 0;
    // A control of the settings panel changed.
    virtual void SettingsChanged() = 0;

    static QFont DesignFont(int pixels, bool bold);
    // A panel with a raised edge filled with colour.
    static QFrame* Panel(QWidget* parent, const QString& name, const QColor& colour);
    // A label with its text in colour over what lies behind it.
    static QLabel* TextLabel(QWidget* parent, const QString& name, const QString& text,
                             const QFont& font, const QColor& colour);

    // Builds the start and end buttons, the level group (with selectedLevel) and the letters
    // controls as children of their panels; the window places them.
    void BuildCommonControls(QWidget* buttonParent, QWidget* settingsParent,
                             GameLevel selectedLevel, const QString& checkText);
    // A titled group of radio items in one row; ids are the item indexes.
    static QGroupBox* RadioGroup(QWidget* parent, const QString& name, const QString& title,
                                 const QStringList& items, int selected, QButtonGroup*& group);
    GameLevel SelectedLevel() const;
    std::string OwnLetters() const;
    void CheckLetrasClick();
    // The four score lines of the letter games, in the colours of points, negative points,
    // total and best; names are their object names, from top down lineStep apart.
    struct ScoreLabels {
        QLabel *positives, *negatives, *total, *best;
        void Show(const ScoreLines& lines) const;
    };
    static ScoreLabels AddScoreLabels(QWidget* panel, const QStringList& names, int top,
                                      int lineStep);
    // Starts or stops timer as the rules say.
    static void FollowTimer(QTimer& timer, bool running);
    // While a game runs only the end button shows, and the settings panel hides.
    void ShowPlaying(bool playing, QWidget* settingsPanel);
    // Shows the message of a refused letter set; the timers must be stopped before.
    static void ShowRefusal(const std::string& text);

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

    MarblePaintBox* PaintBox1;
    QPushButton* ButtonComenzar = nullptr;
    QPushButton* ButtonTerminar = nullptr;
    QGroupBox* RadioGroupModalidad = nullptr;
    QButtonGroup* levels_ = nullptr;
    QCheckBox* CheckLetras = nullptr;
    QLabel* LabelLetras = nullptr;
    QLineEdit* EditLetras = nullptr;

  private:
    // Enter and Esc for the visible button, every other key to the game; what the letters box
    // should show of it is typed there. Returns whether the event was used up.
    bool RouteKey(QKeyEvent* event, bool press, QLineEdit* box);

    KeyInput keyInput_;
};
