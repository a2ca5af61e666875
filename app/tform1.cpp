/*
 * Builds the main window and joins its panels, guide windows and menu commands to one lesson
 * engine. Key events pass through keyInput_, which turns them into typed keys for
 * engine_.FormKeyPress; the Show and Move methods at the end carry texts, figures and results back
 * to the panels. Menu actions reach the engine or a command object through the connections of
 * ConnectMenu. The current keyboard layout, the engine's options and clock_ are shared, so the
 * order in which the constructor builds and links things matters. The first show runs FormShow,
 * and an agreed close runs FormClose.
 */
#include "tform1.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QScreen>
#include <QTime>
#include <QVBoxLayout>

#include "adaptive_commands.h"
#include "bottom_strip.h"
#include "catalogue.h"
#include "class_commands.h"
#include "close_animation.h"
#include "cp1252.h"
#include "cue_player.h"
#include "explanation_panel.h"
#include "extra_lessons.h"
#include "fonts.h"
#include "game_window.h"
#include "game_windows.h"
#include "history_commands.h"
#include "history_store.h"
#include "keyboard_commands.h"
#include "main_menu.h"
#include "message_box.h"
#include "numlock.h"
#include "panel_titulo.h"
#include "resize_border.h"
#include "results_panel.h"
#include "settings.h"
#include "tfacercahttp.h"
#include "tfconsejos.h"
#include "tfmanos.h"
#include "tfresultados.h"
#include "tfresultadosexamen.h"
#include "tfteclado.h"
#include "tfverexamen.h"
#include "title_bar.h"
#include "typing_area.h"
#include "update_module.h"
#include "web_links.h"
#include "window_move.h"
#include "word_list.h"

namespace {

constexpr int kMinimumClientWidth = 767;
constexpr int kBodyHeight = 250;

// Converts through cp1252 because QString would read a plain std::string as UTF-8 and spoil its
// accented letters.
QString Text(const std::string& cp1252Text) { return cp1252::ToQString(cp1252Text); }

}  // namespace

// Members are built in the order of their declaration, not of this list. engine_ takes the typing
// area's measurer, the guides, the clock and numLock_, so all of these must be declared before it,
// and layout_ must already point to a layout when the guides are built. The lambdas given to the
// clock and the guides use engine_, so nothing may call them until it exists.
TForm1::TForm1(const Catalogue& catalogue, QtCuePlayer& cues, QWidget* parent)
    : QWidget(parent),
      cues_(cues),
      clock_([this] { engine_.ClockTick(); }),
      menu_(std::make_unique<MainMenu>(this)),
      typingArea_(new TypingArea(this)),
      results_(new ResultsPanel(this)),
      explanation_(new ExplanationPanel(this)),
      bottom_(new BottomStrip(this)),
      keyboard_(new TFTeclado(
          this, *layout_, [this] { return engine_.Options().fingerColours; },
          [this] { return engine_.NextCharacter(); })),
      hands_(new TfManos(
          this, *layout_, [this] { return engine_.Options().fingerColours; },
          [this] { return engine_.NextCharacter(); })),
      numLock_(std::make_unique<X11NumLock>()),
      engine_(catalogue, {typingArea_->Measurer(), *this, cues_, *keyboard_, *hands_, *numLock_,
                          clock_, *this}),
      resultados_([this] {
          // This lambda uses class_ as soon as it runs, so the results window must not be made
          // until the constructor has built class_. history_ is needed only when its button calls
          // back.
          auto window = std::make_unique<TFResultados>(this);
          window->OfferKeyErrors([this] { history_->mnuMisErroresClick(); });
          // Returning the unique_ptr moves the ownership and not the window, so the raw pointer
          // captured here still points to it afterwards. The window has to live as long as class_
          // may report a status.
          class_->WatchStatus(
              [shown = window.get()](const QString& text) { shown->ShowNote(text); });
          return window;
      }),
      updateModule_(QString::fromLatin1(kUpdateModule), kUpdateModuleFactory,
                    QStringLiteral("la búsqueda de actualizaciones")),
      acerca_([this] { return std::make_unique<TFAcercahttp>(cues_, this); }),
      consejos_([this] { return std::make_unique<TFConsejos>(this); }),
      resultadosExamen_([this] {
          auto window = std::make_unique<TFResultadosExamen>(this);
          window->OfferKeyErrors([this] { history_->mnuMisErroresClick(); });
          return window;
      }),
      verExamen_([this] { return std::make_unique<TFVerExamen>(this); }) {
    // Linked here because neither constructor could do it for both: one guide is built before the
    // other exists.
    keyboard_->SetPartner(hands_);
    hands_->SetPartner(keyboard_);
    // No platform title bar or menu bar: the title bar is painted and opens the menus.
    setWindowFlag(Qt::FramelessWindowHint);
    titulo_ = MakeTitleBar(this, *menu_, {keyboard_, hands_});
    // A frameless window has no platform edges to drag, so it needs a border of its own; the
    // layout margins below leave that strip free of children.
    new ResizeBorder(this);
    setWindowTitle(QStringLiteral("Curso de mecanografía Tecleon ") +
                   QString::fromUtf8(ProgramVersion));
    setFocusPolicy(Qt::StrongFocus);
    // Our own dead-key table composes accents; the platform's would drop them before consonants.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setMinimumWidth(kMinimumClientWidth);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(239, 235, 222));
    setPalette(background);
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(ResizeBorder::kWidth, ResizeBorder::kWidth, ResizeBorder::kWidth,
                               ResizeBorder::kWidth);
    layout->setSpacing(0);
    layout->addWidget(titulo_);
    layout->addWidget(typingArea_);
    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    body->addWidget(results_);
    // results_ has a fixed width of 169, so the explanation takes whatever width is left, and the
    // row's own stretch takes the spare height.
    body->addWidget(explanation_, 1);
    layout->addLayout(body, 1);
    layout->addWidget(bottom_);
    results_->setMinimumHeight(kBodyHeight);
    // The children refuse focus so that a click on one of them leaves the keyboard with the
    // window, whose keyPressEvent feeds the engine.
    for (QWidget* child : {static_cast<QWidget*>(titulo_), static_cast<QWidget*>(typingArea_),
                           static_cast<QWidget*>(results_), static_cast<QWidget*>(explanation_),
                           static_cast<QWidget*>(bottom_)})
        child->setFocusPolicy(Qt::NoFocus);
    DragWindowBy(typingArea_);
    DragWindowBy(results_);

    // A fixed height sets the minimum and the maximum alike, which is why ApplyFont can read the
    // old height back from minimumHeight.
    typingArea_->setFixedHeight(typingArea_->NeededHeight());
    connect(typingArea_, &TypingArea::Resized, this,
            [this] { engine_.SetTypingAreaWidth(typingArea_->width()); });

    timer1_.setInterval(1000);
    connect(&timer1_, &QTimer::timeout, this, &TForm1::Timer1Timer);
    timer1_.start();
    // Called once by hand, since the first timeout comes a second later and the clock would have
    // no time to show until then.
    Timer1Timer();

    // The layout is passed as a function and not as a reference: SetKeyboardLayout points layout_
    // at another object, and a reference taken now would stay with the old one.
    history_ =
        std::make_unique<HistoryCommands>(engine_, HistoryFilePath(progressStore_.Path()), this,
                                          [this]() -> const KeyboardLayout& { return *layout_; });
    // Must follow history_, whose Practice() is called right here.
    adaptive_ = std::make_unique<AdaptiveCommands>(
        engine_, history_->Practice(), this, [this]() -> const KeyboardLayout& { return *layout_; },
        kSpanishWordList);
    class_ = std::make_unique<ClassCommands>(
        HistoryFilePath(progressStore_.Path()), this, [this] { return clock_.IsRunning(); },
        [this]() -> const KeyboardLayout& { return *layout_; });
    // history_ is built before class_, so the calls from one to the other are set up only now that
    // both exist.
    history_->OnRecorded([this] { class_->LessonRecorded(); });
    history_->SendingToClassServer([this] { return class_->Syncing(); });
    users_ = std::make_unique<UserCommands>(
        engine_, clock_, progressStore_, this,
        [this](int pack) {
            // setChecked emits toggled but not triggered, so the handler in ConnectMenu that calls
            // ChoosePack does not run. That is why the lesson menu is rebuilt here as well.
            menu_->packItems[pack]->setChecked(true);
            menu_->BuildLessonMenu();
        },
        [this](const QString& text) {
            results_->SetUser(text);
            history_->UserChosen();
        });
    keyboardCommands_ = std::make_unique<KeyboardCommands>(
        *menu_, progressStore_, [this] { return engine_.State().CurrentUser; },
        [this](std::string_view layout) {
            // The name must be one that layouts_ knows, because the result is dereferenced at
            // once.
            SetKeyboardLayout(*layouts_.ByName(layout));
            engine_.SetExplanationLayout(std::string(layout));
        });
    // Given afterwards because keyboardCommands_ is built later than users_.
    users_->KeepKeyboardChoice(
        [this] { return keyboardCommands_->Choice(); },
        [this](KeyboardChoice choice) { keyboardCommands_->UserOpened(choice); });
    games_ = std::make_unique<GameWindows>(catalogue.WordSourceText(), cues_,
                                           [this]() -> const KeyboardLayout& { return *layout_; });
    ConnectMenu();
    cues_.PlayCue(Cue::Acierto);
    cues_.PlayCue(Cue::Fallo);
    // Index 0 is the lesson of the menu item "Lección 1".
    engine_.LoadBuiltInLesson(0);
}

// Defined here, where the included headers complete the types that the unique_ptr members have to
// delete.
TForm1::~TForm1() = default;

// Hands the layout to the objects that are told of a change; history_, adaptive_ and class_ ask
// for layout_ when they need it. Only the address is kept, so the layout must outlive its use
// here. It calls games_, so it must not run before the constructor has made that.
void TForm1::SetKeyboardLayout(const KeyboardLayout& layout) {
    layout_ = &layout;
    keyInput_.SetLayout(layout);
    keyboard_->SetKeyboardLayout(layout);
    hands_->SetKeyboardLayout(layout);
    games_->SetKeyboardLayout(layout);
}

// Items that hold a setting mostly use toggled, which also fires when code changes the check mark;
// triggered fires only for a user's choice or a call of trigger(). A toggled handler runs on a
// change only, so the options must start out agreeing with the check marks.
void TForm1::ConnectMenu() {
    MainMenu& m = *menu_;
    // The lambdas below capture m and options by reference and outlive this function. That works
    // because both names refer to objects held by menu_ and engine_, not to locals.
    CourseOptions& options = engine_.Options();
    connect(m.mnuSalir, &QAction::triggered, this, &QWidget::close);
    connect(m.mnuAbrirUsuario, &QAction::triggered, this,
            [this] { users_->mnuAbrirUsuarioClick(); });
    for (QAction* item : {m.mnuGuardarComoUsuario, m.mnuGuardarUsuario})
        connect(item, &QAction::triggered, this,
                [this, item] { users_->mnuGuardarUsuarioClick(Tag(item)); });
    connect(m.mnuMisErrores, &QAction::triggered, this, [this] { history_->mnuMisErroresClick(); });
    connect(m.mnuMiProgreso, &QAction::triggered, this, [this] { history_->mnuMiProgresoClick(); });
    // Connected to the menu and not to each item, so that the items BuildLessonMenu makes anew
    // need no connection of their own. Tags 20 and 21 are the two practices; any other tag is the
    // lesson's index, so "Lección 5" with tag 4 loads lesson 4 counted from 0.
    connect(m.mnuLecciones, &QMenu::triggered, this, [this](QAction* item) {
        if (Tag(item) == MainMenu::kDrillTag)
            history_->mnuRepasarTeclasDebilesClick();
        else if (Tag(item) == MainMenu::kAdaptiveTag)
            adaptive_->mnuPracticaAdaptativaClick();
        else
            engine_.LoadBuiltInLesson(Tag(item));
    });
    connect(m.mnuPausa, &QAction::triggered, this, [this] { engine_.Pause(); });
    connect(m.mnuDescargarLeccionesExtra, &QAction::triggered, this,
            &mnuDescargarLeccionesExtraClick);
    connect(m.mnuSuTema, &QAction::triggered, this,
            [this, &m] { mnuCargarLeccionClick(m.mnuSuTema); });
    connect(m.mnuSuExamen, &QAction::triggered, this,
            [this, &m] { mnuCargarLeccionClick(m.mnuSuExamen); });
    connect(m.mnuTipoLetra, &QAction::triggered, this, &TForm1::mnuTipoLetraClick);
    connect(m.mnuAula, &QAction::triggered, this, [this] { class_->mnuAulaClick(); });
    connect(m.mnuConSonido, &QAction::toggled, this, [this, &options](bool on) {
        options.sound = on;
        cues_.SetSoundOn(on);
    });
    connect(m.mnuDiferenciar, &QAction::toggled, this,
            [&options](bool on) { options.caseSensitive = on; });
    connect(m.mnuNoLetrasEspeciales, &QAction::toggled, this,
            [&options](bool on) { options.acceptAnySpecialLetter = on; });
    connect(m.mnuTecladoColorines, &QAction::toggled, this,
            [&options](bool on) { options.fingerColours = on; });
    connect(m.mnuTeclado, &QAction::toggled, this, [this, &options](bool on) {
        options.showKeyboard = on;
        keyboard_->setVisible(on);
    });
    connect(m.mnuManos, &QAction::toggled, this, [this, &options](bool on) {
        options.showHands = on;
        hands_->setVisible(on);
    });
    // Closing a guide only clears its menu item; the toggled handler above then sets the option
    // and hides the window, so the three stay in step.
    connect(keyboard_, &GuideFrame::closed, this, [&m] { m.mnuTeclado->setChecked(false); });
    connect(hands_, &GuideFrame::closed, this, [&m] { m.mnuManos->setChecked(false); });
    connect(m.mnuVerLineaSiguiente, &QAction::triggered, this, &TForm1::mnuVerLineaSiguienteClick);
    // The line on screen was cut under the previous rule, so it is cut again at once and not only
    // from the next line on.
    connect(m.mnuNoRomperPalabras, &QAction::toggled, this, [this, &options](bool on) {
        options.keepWordsWhole = on;
        engine_.RecutShownLine();
    });
    connect(m.mnuVerOcultarResultados, &QAction::triggered, this,
            &TForm1::mnuVerOcultarResultadosClick);
    for (int p = 0; p < 4; ++p)
        connect(m.packItems[p], &QAction::triggered, this, [this, p] {
            menu_->BuildLessonMenu();
            engine_.ChoosePack(p);
        });
    // Exams are numbered from 1 and tags from 0: tag 0 starts exam 1.
    for (QAction* item : m.startExamItems)
        connect(item, &QAction::triggered, this,
                [this, item] { engine_.StartExam(Tag(item) + 1); });
    for (QAction* item : m.viewExamItems)
        connect(item, &QAction::triggered, this,
                [this, item] { verExamen_->ShowExamText(engine_.Lessons().Exam(Tag(item) + 1)); });
    connect(m.mnuConsejosGenerales, &QAction::triggered, this,
            [this] { engine_.SwapExplanationWithRules(); });
    connect(m.mnuVisitarWeb, &QAction::triggered, this, &OpenHomePage);
    connect(m.mnuComprobarActualizaciones, &QAction::triggered, this,
            &TForm1::mnuComprobarActualizacionesClick);
    connect(m.mnuAcerca, &QAction::triggered, this, [this] { ShowGameWindow(*acerca_, clock_); });
    connect(m.mnuConsejos, &QAction::triggered, this,
            [this] { ShowGameWindow(*consejos_, clock_); });
    for (QAction* item : m.gameItems)
        connect(item, &QAction::triggered, this,
                [this, item] { ShowGameWindow(games_->Window(Tag(item)), clock_); });
}

// The window is made at the first click and kept for the next ones. Without a factory the method
// returns with actualizar_ still empty, so a later click tries again. The factory returns a raw
// pointer, which actualizar_ owns from then on.
void TForm1::mnuComprobarActualizacionesClick() {
    if (!actualizar_) {
        auto* make = updateModule_.Factory<MakeUpdateWindowFunction>();
        if (!make) return;
        actualizar_.reset(make(this));
    }
    ShowGameWindow(*actualizar_, clock_);
}

// Qt sends a show event again whenever the window returns from being hidden, but the start-up work
// belongs to the first one. The flag is set before FormShow so that a show event arriving during
// it cannot start it twice.
void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (firstShowDone_) return;
    firstShowDone_ = true;
    FormShow();
}

void TForm1::FormShow() {
    const QRect screenRect = screen()->geometry();
    // Leaves 20 pixels free at either side: on a screen 1024 wide the window is 984 wide.
    setGeometry(screenRect.left() + 20, screenRect.top() + 5, screenRect.width() - 40, height());
    ApplyFont(typingArea_->DisplayFont());
    // Before the guides open, so that they open on the desktop's layout.
    keyboardCommands_->FollowDesktop();
    // trigger() goes through the same handlers as a click, so option, check mark and window change
    // together; it flips the item, which therefore has to start unchecked. A width of exactly 800
    // gets the warning instead.
    if (screenRect.width() > 800) {
        menu_->mnuTeclado->trigger();
        menu_->mnuManos->trigger();
    } else {
        // Left to the event loop, so that the box opens after this show event has ended and not in
        // the middle of it.
        QTimer::singleShot(0, this, [] {
            ShowMessageBox(QStringLiteral("La resolución de la pantalla es demasiado baja.\r\n"
                                          "Se recomienda un resolución de 1024x768"),
                           mkWarning);
        });
    }
}

// Also called with the font already in use, just to fit the heights again. If the typing area goes
// from 100 to 130 pixels, a window 500 high becomes 530 high.
void TForm1::ApplyFont(const QFont& font) {
    typingArea_->SetDisplayFont(font);
    const int oldHeight = typingArea_->minimumHeight();
    // Comes after SetDisplayFont, so that whatever the engine measures anew is measured in the new
    // font.
    engine_.FontChanged();
    const int newHeight = typingArea_->NeededHeight();
    // The panels below keep their sizes: the window grows or shrinks with the typing area.
    const int windowHeight = height() + newHeight - oldHeight;
    typingArea_->setFixedHeight(newHeight);
    // Applied now because the layout's old minimum height would otherwise stop resize from
    // shrinking the window. windowHeight is worked out beforehand, since activating the layout may
    // itself change the window's height.
    layout()->activate();
    if (!isVisible()) return;
    resize(width(), windowHeight);
    keyboard_->KeepClearOfMainWindow();
    hands_->KeepClearOfMainWindow();
}

// The lesson clock stands still while the dialog is open, so choosing a font costs no time. It
// starts again only if it was running before, whether or not a font was accepted.
void TForm1::mnuTipoLetraClick() {
    const bool wasRunning = clock_.IsRunning();
    clock_.Stop();
    bool accepted = false;
    QFont font = QFontDialog::getFont(&accepted, FontAsInstalled(typingArea_->DisplayFont()), this,
                                      QString());
    if (accepted) ApplyFont(font);
    if (wasRunning) clock_.Start();
}

void TForm1::mnuVerLineaSiguienteClick() {
    engine_.Options().showNextLine = menu_->mnuVerLineaSiguiente->isChecked();
    typingArea_->SetPreviewVisible(engine_.Options().showNextLine);
    // The font is the same; the call is for the height, which changes when the preview line comes
    // or goes.
    ApplyFont(typingArea_->DisplayFont());
}

void TForm1::mnuVerOcultarResultadosClick() {
    engine_.UpdateStats();
    results_->setVisible(!results_->isVisible());
}

// Serves both the lesson and the exam item and tells them apart by the caption: it must contain
// "examen" in lower case, or the file is loaded as a lesson.
void TForm1::mnuCargarLeccionClick(QAction* item) {
    QString caption = item->text();
    const bool asExam = caption.contains(QStringLiteral("examen"));
    const QStringList filters = {QStringLiteral("Todos los archivos (*)"),
                                 QStringLiteral("Archivos de texto (*.txt)")};
    // Tags count from 1 here: 1 preselects all files and 2 the text files. A tag outside that
    // range gives an empty string and so no preselection.
    QString selected = filters.value(Tag(item) - 1);
    const QString path =
        QFileDialog::getOpenFileName(this, caption.mid(1), QCoreApplication::applicationDirPath(),
                                     filters.join(QStringLiteral(";;")), &selected);
    // An empty path means that the dialog was cancelled, and the current lesson stays.
    if (path.isEmpty()) return;
    if (auto error = engine_.LoadTextFile(path.toStdString(), asExam))
        ShowMessageBox(Text(*error), mkError);
}

// Runs every second although only minutes are shown, so a new minute appears about a second late
// at most.
void TForm1::Timer1Timer() {
    explanation_->SetClock(QTime::currentTime().toString(QStringLiteral("HH:mm")));
}

// One event need not be one character, so each key that Press returns goes to the engine in turn,
// and an empty result types nothing.
void TForm1::FormKeyPress(QKeyEvent* event) {
    for (const TypedKey& key : keyInput_.Press(*event)) engine_.FormKeyPress(key);
}

// A release can yield characters too, and they take the same way into the engine as those of a
// press.
void TForm1::FormKeyUp(QKeyEvent* event) {
    for (const TypedKey& key : keyInput_.Release(*event)) engine_.FormKeyPress(key);
}

void TForm1::keyPressEvent(QKeyEvent* event) { FormKeyPress(event); }

void TForm1::keyReleaseEvent(QKeyEvent* event) { FormKeyUp(event); }

// Returning false keeps Qt from using Tab to move the focus, so Tab reaches keyPressEvent like the
// other keys.
bool TForm1::focusNextPrevChild(bool) { return false; }

// A close event starts out accepted, so the early return lets a repeated close through without
// asking again. When the user does not confirm, the event is ignored and closing_ stays false, so
// the next attempt asks anew.
void TForm1::closeEvent(QCloseEvent* event) {
    if (closing_) return;
    if (!users_->ConfirmUnsavedWork()) {
        event->ignore();
        return;
    }
    // Set before FormClose, so that a close arriving during the animation does not start it a
    // second time.
    closing_ = true;
    FormClose();
    event->accept();
}

void TForm1::FormClose() {
    history_->Quit();
    // Disabled before the animation so that keys and clicks no longer reach the lesson while the
    // window is going away.
    setEnabled(false);
    PlayClosingAnimation(this, {hands_, keyboard_});
}

void TForm1::ShowLineToCopy(const std::string& chunk) { typingArea_->SetLineToCopy(chunk); }

void TForm1::ShowPreview(const std::string& text) { typingArea_->SetPreview(text); }

// The key comes apart from the text, in UTF-8, because it may be a character that cp1252 lacks.
// The first kForeignKeyMark in the text is replaced by it; with an empty key or no mark the text
// is shown as it is.
void TForm1::ShowError(const std::string& text, const std::string& foreignKey) {
    QString message = Text(text);
    if (!foreignKey.empty()) {
        // The cast keeps a mark above 127 from turning negative where char is signed. The search
        // works only for a mark whose cp1252 byte equals its Unicode value.
        const qsizetype at = message.indexOf(QChar(static_cast<unsigned char>(kForeignKeyMark)));
        if (at >= 0) message.replace(at, 1, QString::fromStdString(foreignKey));
    }
    typingArea_->SetError(message);
}

void TForm1::ShowTypedStrip(const std::string& typedLog) { typingArea_->SetTypedStrip(typedLog); }

void TForm1::ShowArrow(bool visible) { typingArea_->SetArrowVisible(visible); }

void TForm1::MoveArrow(int x) { typingArea_->SetArrowX(x); }

void TForm1::ShowExplanation(const std::string& text) { explanation_->SetExplanation(Text(text)); }

void TForm1::ShowFileName(const std::string& text) { results_->SetFileName(Text(text)); }

void TForm1::ShowFigures(const Figures& figures) { results_->ShowFigures(figures); }

void TForm1::ShowPauseBox() {
    ShowMessageBox(QStringLiteral("Programa en PAUSA. Pulse \"Aceptar\" para continuar"),
                   mkWarning);
}

// The lesson is recorded before its results appear. LessonEnded comes last because making the
// results window is what sets up the watcher that shows the class status.
void TForm1::ShowLessonResults(int grade) {
    history_->RecordFinishedLesson();
    const Figures& f = engine_.CurrentFigures();
    resultados_->ShowResults({engine_.FileLabel(), f.ppm, f.tiempo, f.errores, f.aciertos, f.nota,
                              cp1252::FromQString(users_->UserLabel())},
                             grade);
    class_->LessonEnded();
}

void TForm1::ShowExamResults(const ExamResults& results) {
    history_->RecordFinishedLesson();
    resultadosExamen_->ShowExamResults(results);
    class_->LessonEnded();
}

// Saves by the same way as the two save items of the menu, with 0 in place of an item's tag.
void TForm1::SaveProgressAfterLesson() { users_->mnuGuardarUsuarioClick(0); }

void TForm1::ContinueAdaptivePractice(const KeyStats& finished) { adaptive_->Continue(finished); }
