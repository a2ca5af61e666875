/*
 * Declares the main window's class, which joins the lesson engine to the widgets that display a
 * lesson and to the program's other windows. It implements two interfaces: through LessonView it
 * receives the texts, arrow and figures to show, and through LessonHost the pause, the results,
 * the saving and the next adaptive practice. The keyboard layouts, the clock and the engine live
 * here as members, and the accessors hand them out by reference. The order in which the members
 * are declared is part of the design, because some are built from others.
 */
#pragma once

#include <QTimer>
#include <QWidget>
#include <memory>

#include "key_input.h"
#include "lesson_clock.h"
#include "lesson_ports.h"
#include "on_demand_module.h"
#include "on_first_use.h"
#include "progress_store.h"
#include "shipped_layouts.h"
#include "typing_engine.h"
#include "user_commands.h"

// Forward declarations are enough here because the header uses these types only through pointers,
// references and template wrappers. A source file that calls into one of them has to include its
// header itself.
class AdaptiveCommands;
class BottomStrip;
class ClassCommands;
class HistoryCommands;
class KeyboardCommands;
class Catalogue;
class TFAcercahttp;
class TFConsejos;
class TFResultados;
class TFResultadosExamen;
class TFTeclado;
class TFVerExamen;
class QDialog;
class TfManos;
class X11NumLock;
class ExplanationPanel;
class PanelTitulo;
class GameWindows;
class QtCuePlayer;
class ResultsPanel;
class TypingArea;
struct MainMenu;

// The main window: the only window where lessons are typed. It forwards keys and commands to
// the TypingEngine and paints what the engine tells it.
class TForm1 : public QWidget, public LessonView, public LessonHost {
    Q_OBJECT
  public:
    // cues is kept as a reference, so it must outlive the window.
    explicit TForm1(const Catalogue& catalogue, QtCuePlayer& cues, QWidget* parent = nullptr);
    // Defined out of line because destroying a unique_ptr needs the complete type, and types such
    // as MainMenu are only declared in this header.
    ~TForm1() override;

    TypingEngine& Engine() { return engine_; }
    // Like the other accessors that dereference a pointer, this makes no check: the constructor
    // must have set the member before anyone asks for it.
    MainMenu& Menu() { return *menu_; }
    PanelTitulo& Titulo() { return *titulo_; }
    TypingArea& Area() { return *typingArea_; }
    ResultsPanel& Results() { return *results_; }
    LessonClock& Clock() { return clock_; }
    TFTeclado& Keyboard() { return *keyboard_; }
    const ShippedLayouts& Layouts() const { return layouts_; }
    const KeyboardLayout& ActiveLayout() const { return *layout_; }
    // Every window that asks a keyboard question is handed layout, one of Layouts(), at once.
    void SetKeyboardLayout(const KeyboardLayout& layout);
    TfManos& Hands() { return *hands_; }
    HistoryCommands& History() { return *history_; }
    AdaptiveCommands& Adaptive() { return *adaptive_; }
    ClassCommands& Class() { return *class_; }
    KeyboardCommands& LayoutCommands() { return *keyboardCommands_; }

    void ApplyFont(const QFont& font);
    // The key entry of the lesson; the guide windows send their key events here too.
    void FormKeyPress(QKeyEvent* event);
    void FormKeyUp(QKeyEvent* event);

    // LessonView
    void ShowLineToCopy(const std::string& chunk) override;
    void ShowPreview(const std::string& text) override;
    void ShowError(const std::string& text, const std::string& foreignKey) override;
    // TypingArea reads such a log in pairs, a mark and then a Windows-1252 character, with 'm'
    // marking a miss, so a log of 6 characters shows 3.
    void ShowTypedStrip(const std::string& typedLog) override;
    void ShowArrow(bool visible) override;
    // TypingArea::SetArrowX counts x from the left edge of the typed strip, not from that of the
    // window.
    void MoveArrow(int x) override;
    void ShowExplanation(const std::string& text) override;
    void ShowFileName(const std::string& text) override;
    void ShowFigures(const Figures& figures) override;

    // LessonHost
    void ShowPauseBox() override;
    void ShowLessonResults(int grade) override;
    void ShowExamResults(const ExamResults& results) override;
    void SaveProgressAfterLesson() override;
    void ContinueAdaptivePractice(const KeyStats& finished) override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    // QWidget offers Tab and Backtab here first and passes them on to keyPressEvent only if this
    // returns false.
    bool focusNextPrevChild(bool next) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void FormShow();
    void ConnectMenu();
    void mnuCargarLeccionClick(QAction* item);
    void mnuTipoLetraClick();
    void mnuVerLineaSiguienteClick();
    void mnuVerOcultarResultadosClick();
    void mnuComprobarActualizacionesClick();
    void Timer1Timer();
    void FormClose();

    QtCuePlayer& cues_;
    QtLessonClock clock_;
    // Keep layouts_, layout_ and keyInput_ in this order: members are initialised as declared,
    // layout_ points into layouts_, and keyInput_ is built from what layout_ points to.
    const ShippedLayouts layouts_;
    const KeyboardLayout* layout_ = &layouts_.Spain();
    KeyInput keyInput_{*layout_};
    std::unique_ptr<MainMenu> menu_;
    // The raw widget pointers have no initial value, so the constructor has to set each one before
    // it is read.
    PanelTitulo* titulo_;
    TypingArea* typingArea_;
    ResultsPanel* results_;
    ExplanationPanel* explanation_;
    BottomStrip* bottom_;
    QTimer timer1_;
    bool firstShowDone_ = false;
    bool closing_ = false;
    TFTeclado* keyboard_;
    TfManos* hands_;
    std::unique_ptr<X11NumLock> numLock_;
    // Declared after the clock, the layouts and the key input, so it is built after them and
    // destroyed before them. The command objects below are in turn destroyed before the engine.
    TypingEngine engine_;
    ProgressStore progressStore_{ProgramProgressStore()};
    std::unique_ptr<HistoryCommands> history_;
    std::unique_ptr<AdaptiveCommands> adaptive_;
    std::unique_ptr<UserCommands> users_;
    std::unique_ptr<ClassCommands> class_;
    std::unique_ptr<KeyboardCommands> keyboardCommands_;
    OnFirstUse<TFResultados> resultados_;
    OnDemandModule updateModule_;
    std::unique_ptr<QDialog> actualizar_;
    OnFirstUse<TFAcercahttp> acerca_;
    OnFirstUse<TFConsejos> consejos_;
    OnFirstUse<TFResultadosExamen> resultadosExamen_;
    OnFirstUse<TFVerExamen> verExamen_;
    std::unique_ptr<GameWindows> games_;
};
