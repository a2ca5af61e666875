/*
 * Builds and paints the title bar and runs its label menus. A click, or Alt with a letter caught
 * by the filter on the window, leads to LabelMenuClick, which fills the one shared pop-up from the
 * target menu and waits there until it closes. While it is open, Left or Right in the pop-up's
 * filter stores the neighbour in nextMenu_ and closes it, and the waiting loop then opens that
 * neighbour. SetLabelTargets must run once the panel is inside its final window, because the key
 * filter goes on whatever window() returns then.
 */
#include "panel_titulo.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <utility>

#include "hand_cursor.h"
#include "label_menus.h"
#include "settings.h"
#include "svg_picture.h"
#include "title_label.h"
#include "web_links.h"
#include "window_move.h"

const QColor PanelTitulo::kFill(0, 97, 156);

namespace {

const QColor kWindowColour(239, 235, 222);
const QColor kNavy(0, 0, 128);
constexpr int kLabelMenuTop = 48;
// "_" and "x" sit in the upper half of the title, clear of the label menus' row.
constexpr int kWindowButtonsTop = 16;

struct LabelMenuPlace {
    const char* name;
    const char* caption;
    int left;
};

// The position here is the label's index everywhere: targets_, mnemonics_ and openMenu_ use the
// same order.
constexpr LabelMenuPlace kLabelMenuPlaces[PanelTitulo::kLabelMenus] = {
    {"LabelMnuUsuarios", "> Usuarios", 56},  {"LabelmnuLecciones", "> Lecciones", 136},
    {"LabelmnuPausa", "> PAUSA", 224},       {"LabelmnuJuegos", "> Juegos", 296},
    {"LabelmnuOpciones", "> Opciones", 368}, {"LabelmnuCurso", "> Pack de Lecciones", 451},
    {"LabelmnuExamenes", "> Exámenes", 600}, {"LabelmnuAyuda", "> Ayuda", 688},
};

// Sizes are in pixels, like the fixed label positions, so the screen's DPI does not change the
// text's size relative to them.
QFont Font(const char* family, int pixels, bool bold = false, bool italic = false) {
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

}  // namespace

PanelTitulo::PanelTitulo(QWidget* parent)
    : QWidget(parent), image1_(new SvgPicture(this)), popupMenu1_(new QMenu(this)) {
    setObjectName(QStringLiteral("PanelTitulo"));
    setFixedHeight(kHeight);
    popupMenu1_->setObjectName(QStringLiteral("PopupMenu1"));
    popupMenu1_->installEventFilter(this);

    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->SetPicture(QStringLiteral(":/pictures/logo.svg"), false);
    image1_->SetStretch(true);
    image1_->setGeometry(16, 23, 32, 32);
    image1_->setToolTip(QString::fromUtf8(HomePageAddress));
    image1_->setCursor(HandCursor());
    connect(image1_, &SvgPicture::clicked, this, &OpenHomePage);

    QFont name = Font("Arial Black", 32, false, true);
    // Has to follow Font(), whose setBold(false) resets the weight to normal.
    name.setWeight(QFont::Black);
    const QFont edition = Font("Courier New", 19, true, true);
    const int homePage = TitleLabel::Clickable | TitleLabel::Draggable;
    label3_ = new TitleLabel(QStringLiteral("Tecleon"), name, homePage, this);
    label3_->move(56, 10);
    label4_ = new TitleLabel(QStringLiteral(".Portable"), edition, homePage, this);
    label4_->move(208, 28);
    label4_->unsetCursor();
    labelVer2_ = new TitleLabel(QString::fromUtf8(ProgramVersion), edition, homePage, this);
    labelVer2_->move(328, 28);
    for (TitleLabel* label : {label3_, label4_, labelVer2_})
        connect(label, &TitleLabel::clicked, this, &OpenHomePage);
    label3_->setObjectName(QStringLiteral("Label3"));
    label4_->setObjectName(QStringLiteral("Label4"));
    labelVer2_->setObjectName(QStringLiteral("LabelVer2"));

    const int hover = TitleLabel::Clickable | TitleLabel::HoverBold;
    const QFont menuFont = Font("MS Sans Serif", 13);
    for (int i = 0; i < kLabelMenus; ++i) {
        const LabelMenuPlace& place = kLabelMenuPlaces[i];
        labelMenus_[i] = new TitleLabel(QString::fromUtf8(place.caption), menuFont, hover, this);
        labelMenus_[i]->setObjectName(QLatin1String(place.name));
        labelMenus_[i]->move(place.left, kLabelMenuTop);
        connect(labelMenus_[i], &TitleLabel::clicked, this, [this, i] { LabelMenuClick(i); });
    }

    const QFont buttons = Font("Arial", 24);
    labelMinimizar_ = new TitleLabel(QStringLiteral("_"), buttons, hover, this);
    labelMinimizar_->setObjectName(QStringLiteral("LabelMinimizar"));
    labelMinimizar_->setToolTip(QStringLiteral("Minimizar"));
    connect(labelMinimizar_, &TitleLabel::clicked, this, [this] {
        // The hover bold is taken off here, before the window goes away, so that the label is not
        // still bold when it returns.
        labelMinimizar_->SetBold(false);
        emit minimiseClicked();
    });
    labelCerrar_ = new TitleLabel(QStringLiteral("x"), buttons, hover, this);
    labelCerrar_->setObjectName(QStringLiteral("LabelCerrar"));
    labelCerrar_->setToolTip(QStringLiteral("Cerrar"));
    connect(labelCerrar_, &TitleLabel::clicked, this, &PanelTitulo::closeClicked);

    DragWindowBy(this);
}

// Each entry needs a menu or a command, since the access key is read from the caption of one of
// them, not from the label's own text.
void PanelTitulo::SetLabelTargets(const std::array<LabelTarget, kLabelMenus>& targets) {
    targets_ = targets;
    for (int i = 0; i < kLabelMenus; ++i) {
        const QString caption =
            targets[i].menu ? targets[i].menu->title() : targets[i].command->text();
        const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
        // mnemonic() turns "&Juegos" into Alt+J. Without an access key the default combination is
        // stored; it carries no Alt, so it can never equal a pressed one.
        mnemonics_[i] = mnemonic.isEmpty() ? QKeyCombination() : mnemonic[0];
    }
    window()->installEventFilter(this);
}

// Two menus may share a letter: each press then opens the next of them.
bool PanelTitulo::OpenByMnemonic(const QKeyEvent& event) {
    // Alt must be the only modifier; Alt+Shift with the same letter is left alone.
    if (event.modifiers() != Qt::AltModifier) return false;
    const QKeyCombination pressed(Qt::AltModifier, static_cast<Qt::Key>(event.key()));
    // The search starts after the last menu opened by this same key, otherwise at the first. If
    // menus 1 and 5 share a letter, presses open 1, then 5 (trying 2 to 5), then 1 again (trying
    // 6, 7, 0, 1). The eighth step comes back to the starting menu, so a letter used once keeps
    // working.
    const int after =
        lastByMnemonic_ >= 0 && mnemonics_[lastByMnemonic_] == pressed ? lastByMnemonic_ : -1;
    for (int step = 1; step <= kLabelMenus; ++step) {
        const int i = (after + step) % kLabelMenus;
        if (mnemonics_[i] != pressed) continue;
        // Stored before the call, which returns only when the pop-up has closed.
        lastByMnemonic_ = i;
        LabelMenuClick(i, Opened::ByKeyboard);
        return true;
    }
    return false;
}

QRect PanelTitulo::ShapeTitulo() const {
    return QRect(kBorder, kBorder, width() - 2 * kBorder, height() - 2 * kBorder);
}

void PanelTitulo::LabelMenuClick(int index, Opened how) {
    // Left and Right walk along the label menus as along a menu bar.
    for (;;) {
        TitleLabel& label = *labelMenus_[index];
        const LabelTarget& target = targets_[index];
        if (target.menu) {
            if (how == Opened::ByKeyboard) {
                // PopupFromMenu below fills the pop-up and blocks until it closes, so the first
                // usable item is selected by a queued call that runs once the pop-up's event loop
                // is going.
                QTimer::singleShot(0, popupMenu1_, [this] {
                    for (QAction* item : popupMenu1_->actions())
                        if (!item->isSeparator() && item->isEnabled()) {
                            popupMenu1_->setActiveAction(item);
                            break;
                        }
                });
            }
            openMenu_ = index;
            PopupFromMenu(*popupMenu1_, *target.menu, label);
            // Set only while the pop-up is open; the key filter ignores Left and Right when this
            // is negative.
            openMenu_ = -1;
        } else if (target.command) {
            target.command->trigger();
        }
        label.SetBold(false);
        if (nextMenu_ < 0) return;
        // Reading the request also clears it, so the loop ends after the next pop-up unless
        // another arrow key is pressed there.
        index = std::exchange(nextMenu_, -1);
        how = Opened::ByKeyboard;
    }
}

int PanelTitulo::NeighbourMenu(int index, int step) const {
    // Adding kLabelMenus keeps the remainder from going negative: from 0, step -1 gives 7. Labels
    // that only run a command are skipped. The search ends because it starts from a menu that is
    // open, which it meets again at the latest after a full round.
    do index = (index + step + kLabelMenus) % kLabelMenus;
    while (!targets_[index].menu);
    return index;
}

bool PanelTitulo::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    if (watched == window()) return OpenByMnemonic(*static_cast<QKeyEvent*>(event));
    if (watched != popupMenu1_) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Left && key != Qt::Key_Right) return false;
    const QAction* active = popupMenu1_->activeAction();
    if (key == Qt::Key_Right && active && active->menu()) return false;  // opens the sub-menu
    if (openMenu_ < 0) return false;
    nextMenu_ = NeighbourMenu(openMenu_, key == Qt::Key_Right ? 1 : -1);
    // Closing lets PopupFromMenu return inside LabelMenuClick, which then reads nextMenu_; that
    // must therefore be set first.
    popupMenu1_->close();
    return true;
}

void PanelTitulo::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PanelTituloResize();
}

void PanelTitulo::PanelTituloResize() {
    const QRect shape = ShapeTitulo();
    // "x" is placed first because "_" is measured from it. With a panel 780 wide and text widths
    // 12 and 13, "x" lands at 10 + 760 - 24 = 746 and "_" at 746 - 26 = 720.
    labelCerrar_->move(shape.left() + shape.width() - 2 * labelCerrar_->TextWidth(),
                       kWindowButtonsTop);
    labelMinimizar_->move(labelCerrar_->x() - 2 * labelMinimizar_->TextWidth(), kWindowButtonsTop);
}

void PanelTitulo::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kWindowColour);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The path is drawn with a pen 2 pixels wide, centred on it; moving it in by 1 keeps the
    // outline inside ShapeTitulo.
    shape.addRoundedRect(QRectF(ShapeTitulo()).adjusted(1, 1, -1, -1), 10, 10);
    painter.fillPath(shape, kFill);
    painter.setPen(QPen(kNavy, 2));
    painter.drawPath(shape);
}
