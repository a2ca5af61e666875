/*
 * Asks for a user name, either picked from the saved ones or typed as a new one, depending on
 * mode_. Each time the dialog is shown it reads the names from the store again and sets up the
 * combo box for the mode, so mode_ must be set before showing. Pictures, labels, off-screen
 * buttons and keys all lead to the same two click handlers. Accepting checks the name first and
 * keeps the dialog open with a message if it will not do; once accepted, the name is read through
 * AcceptedName.
 */
#include "tfusuarios.h"

#include <QComboBox>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include "bevel.h"
#include "cp1252.h"
#include "hand_cursor.h"
#include "ini_file.h"
#include "message_box.h"
#include "progress_store.h"
#include "svg_picture.h"
#include "text_lines.h"

namespace {

// Used both to draw the frame and to inset the white panel, so the two stay in step.
constexpr int kBorderWidth = 5;
const QColor kNavy(0, 0, 128);

// Panel1: the silver frame around the dialog.
class BevelPanel : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        DrawSilverFrame(p, rect(), kBorderWidth);
    }
};

QFont ArialPx(int pixels, bool bold = false) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QFont& font,
                  QColor colour) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromUtf8(name));
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    // These labels sit in no layout, so nothing else would fit their size to the text.
    label->adjustSize();
    return label;
}

// The name as the file will hold it: composed, so a letter typed as base and accent is one.
QString ComposedName(const QString& typed) {
    // An "e" followed by a combining acute accent becomes the single "é", which Windows-1252 has;
    // the combining accent alone has no code there and would be refused.
    return typed.normalized(QString::NormalizationForm_C);
}

// The characters of text that Windows-1252 has no code for, each once, in order.
QStringList CharactersWithoutCode(const QString& text) {
    QStringList missing;
    // Going by whole code points keeps a character outside the basic plane, such as an emoji, in
    // one piece instead of two surrogates. "ΩaβΩ" gives "Ω" and "β".
    for (char32_t c : text.toUcs4()) {
        const QString character = QString::fromUcs4(&c, 1);
        if (!cp1252::Encode(c) && !missing.contains(character)) missing << character;
    }
    return missing;
}

SvgPicture* MakePicture(QWidget* parent, const char* name, const char* picture, QPoint at) {
    auto* image = new SvgPicture(parent);
    image->setObjectName(QString::fromUtf8(name));
    image->SetPicture(QStringLiteral(":/pictures/") + QString::fromUtf8(picture));
    image->move(at);
    return image;
}

}  // namespace

TFUsuarios::TFUsuarios(const ProgressStore& store, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), store_(store) {
    setObjectName(QStringLiteral("TFUsuarios"));
    setWindowModality(Qt::ApplicationModal);
    // The fixed size is what lets the children be placed by plain coordinates.
    setFixedSize(403, 241);

    Panel1 = new BevelPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(rect());

    // Seven pixels on each side, which leaves the white panel 389 by 227.
    const int inset = 1 + kBorderWidth + 1;
    PanelPrincipal = new QWidget(Panel1);
    PanelPrincipal->setObjectName(QStringLiteral("PanelPrincipal"));
    PanelPrincipal->setGeometry(rect().adjusted(inset, inset, -inset, -inset));
    PanelPrincipal->setAutoFillBackground(true);
    QPalette white = PanelPrincipal->palette();
    white.setColor(QPalette::Window, Qt::white);
    PanelPrincipal->setPalette(white);

    Image1 = MakePicture(PanelPrincipal, "Image1", "usuarios_imagen1.svg", {14, 14});
    Image2 = MakePicture(PanelPrincipal, "Image2", "usuarios_imagen2.svg", {14, 140});

    // Created empty because its text depends on the mode; FormShow fills it in and fits its size
    // again.
    Label1 = MakeLabel(PanelPrincipal, "Label1", QString(), ArialPx(13, true), kNavy);
    Label1->move(92, 22);
    Label3 = MakeLabel(PanelPrincipal, "Label3", QStringLiteral("Nombre:"), ArialPx(12), Qt::black);
    Label3->move(92, 62);

    CBUsuarios = new QComboBox(PanelPrincipal);
    CBUsuarios->setObjectName(QStringLiteral("CBUsuarios"));
    CBUsuarios->setFont(ArialPx(13));
    CBUsuarios->setGeometry(92, 80, 270, 26);
    CBUsuarios->setInsertPolicy(QComboBox::NoInsert);

    // Part of the layout, never shown nor read: the dialog asks for no password.
    Label2 =
        MakeLabel(PanelPrincipal, "Label2", QStringLiteral("Contraseña:"), ArialPx(12), Qt::black);
    Label2->move(92, 116);
    Label2->hide();
    EditClave = new QLineEdit(PanelPrincipal);
    EditClave->setObjectName(QStringLiteral("EditClave"));
    EditClave->setEchoMode(QLineEdit::Password);
    EditClave->setGeometry(92, 134, 270, 24);
    EditClave->hide();

    ImgAceptar = MakePicture(PanelPrincipal, "ImgAceptar", "usuarios_aceptar.svg", {150, 170});
    LabelAceptar = MakeLabel(PanelPrincipal, "LabelAceptar", QStringLiteral("Aceptar"),
                             ArialPx(14, true), kNavy);
    LabelAceptar->move(186, 178);
    ImgCancelar = MakePicture(PanelPrincipal, "ImgCancelar", "usuarios_cancelar.svg", {262, 170});
    LabelCancelar = MakeLabel(PanelPrincipal, "LabelCancelar", QStringLiteral("Cancelar"),
                              ArialPx(14, true), kNavy);
    LabelCancelar->move(298, 178);
    for (QWidget* clickable :
         {static_cast<QWidget*>(ImgAceptar), static_cast<QWidget*>(LabelAceptar),
          static_cast<QWidget*>(ImgCancelar), static_cast<QWidget*>(LabelCancelar)})
        clickable->setCursor(HandCursor());
    // QLabel has no clicked signal, so eventFilter handles the clicks on these two. Mouse tracking
    // makes move events arrive with no button held, which the underline needs.
    for (QLabel* label : {LabelAceptar, LabelCancelar}) {
        label->setMouseTracking(true);
        label->installEventFilter(this);
    }
    // The null argument says that no label was clicked, so there is no underline to remove.
    connect(ImgAceptar, &SvgPicture::clicked, this, [this] { BtnAceptarClick(nullptr); });
    connect(ImgCancelar, &SvgPicture::clicked, this, [this] { BtnCancelarClick(nullptr); });

    // Outside the visible area: they only give Enter and Esc their meaning.
    BtnAceptar = new QPushButton(QStringLiteral("Aceptar"), PanelPrincipal);
    BtnAceptar->setObjectName(QStringLiteral("BtnAceptar"));
    BtnAceptar->setGeometry(-200, -200, 75, 25);
    // Keeps Tab from moving the focus to a button nobody can see.
    BtnAceptar->setFocusPolicy(Qt::NoFocus);
    BtnAceptar->setDefault(true);
    BtnCancelar = new QPushButton(QStringLiteral("Cancelar"), PanelPrincipal);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    BtnCancelar->setGeometry(-200, -200, 75, 25);
    BtnCancelar->setFocusPolicy(Qt::NoFocus);
    connect(BtnAceptar, &QPushButton::clicked, this, [this] { BtnAceptarClick(nullptr); });
    connect(BtnCancelar, &QPushButton::clicked, this, [this] { BtnCancelarClick(nullptr); });
}

// When opening, the name is taken from names_ by position and not from the shown text, so it is
// exactly what the store returned. This needs the items in the same order as names_, as FormShow
// adds them. With no users the index is -1 and the result is empty. When saving, the typed text is
// composed and then encoded.
std::string TFUsuarios::AcceptedName() const {
    if (mode_ == UserDialogMode::Open) {
        const int index = CBUsuarios->currentIndex();
        return index >= 0 && index < static_cast<int>(names_.size()) ? names_[index]
                                                                     : std::string();
    }
    return cp1252::FromQString(ComposedName(CBUsuarios->currentText()));
}

void TFUsuarios::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centres the dialog in the part of the primary screen that panels and taskbars leave free.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    FormShow();
}

void TFUsuarios::FormShow() {
    // Read on each showing, so users saved since the last time are included. AcceptedName and the
    // duplicate check both work on this copy.
    names_ = store_.UserNames();
    CBUsuarios->clear();
    if (mode_ == UserDialogMode::Save) {
        // An editable field: the saved names are only used to refuse a duplicate.
        CBUsuarios->setEditable(true);
        CBUsuarios->setInsertPolicy(QComboBox::NoInsert);
        // Hides the arrow, so the combo box looks like a plain text field.
        CBUsuarios->setStyleSheet(
            QStringLiteral("QComboBox::drop-down { width: 0px; border: 0px; }"));
        CBUsuarios->setEditText(QString());
        Label1->setText(QStringLiteral("Escriba el nombre de usuario para guardar:"));
    } else {
        // Editing and style are set back explicitly, since the same dialog may have been shown for
        // saving before.
        CBUsuarios->setEditable(false);
        CBUsuarios->setStyleSheet(QString());
        QStringList items;
        items.reserve(static_cast<qsizetype>(names_.size()));
        for (const std::string& name : names_) items << cp1252::ToQString(name);
        CBUsuarios->addItems(items);
        // -1 selects nothing, which AcceptedName turns into an empty name.
        CBUsuarios->setCurrentIndex(names_.empty() ? -1 : 0);
        Label1->setText(QStringLiteral("Seleccione un nombre de usuario de la lista:"));
    }
    // The two modes have texts of different length, and the label keeps its old size unless told.
    Label1->adjustSize();
    CBUsuarios->setFocus();
}

// clicked is the label that was pressed, or null when the call comes from a picture, a button or a
// key. Its underline is removed first, because the dialog may close or a message box may come up
// while the mouse is still over it.
void TFUsuarios::BtnAceptarClick(QLabel* clicked) {
    if (clicked) SetUnderline(clicked, false);
    const std::string text = AcceptedName();
    if (mode_ == UserDialogMode::Open) {
        // Covers both an empty list and a chosen entry whose name is only blanks.
        if (Trim(text).empty()) {
            ShowMessageBox(QStringLiteral("No hay ningún usuario guardado"), mkError);
            return;
        }
        accept();
        return;
    }
    if (Trim(text).empty()) {
        ShowMessageBox(QStringLiteral("Asigne un nombre o pulse Cancelar"), mkWarning);
        return;
    }
    // Such a name would be stored with "?" in their place, and could fall on another's record.
    const QStringList missing = CharactersWithoutCode(ComposedName(CBUsuarios->currentText()));
    // Tested on the composed text before encoding, since text has already lost the characters in
    // question.
    if (!missing.isEmpty()) {
        ShowMessageBox(QStringLiteral("El nombre lleva caracteres que no se pueden guardar: ") +
                           missing.join(QLatin1Char(' ')) +
                           QStringLiteral(". Escríbalo sin ellos."),
                       mkWarning);
        return;
    }
    // Any match leaves the dialog open with the typed name still in the field, ready to be
    // changed.
    for (const std::string& name : names_) {
        if (SameNameAZ(text, name)) {
            ShowMessageBox(QStringLiteral("Nombre de usuario que ya existe"), mkError);
            return;
        }
    }
    accept();
}

void TFUsuarios::BtnCancelarClick(QLabel* clicked) {
    if (clicked) SetUnderline(clicked, false);
    reject();
}

void TFUsuarios::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
            // Both keys are handled here and not passed on: for Enter, QDialog would click the
            // default button and run the same handler.
            BtnCancelarClick(nullptr);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            BtnAceptarClick(nullptr);
            break;
        default:
            QDialog::keyPressEvent(event);
    }
}

// Sees the events of the two text labels before they do. Only the release of a click is consumed;
// the rest goes on to the label after the underline is updated.
bool TFUsuarios::eventFilter(QObject* watched, QEvent* event) {
    auto* label = qobject_cast<QLabel*>(watched);
    // The cast gives null for anything that is not a QLabel, which also ends up here.
    if (label != LabelAceptar && label != LabelCancelar)
        return QDialog::eventFilter(watched, event);
    // Positions are relative to the label. The test is needed because a label keeps receiving
    // moves while a button pressed on it is held, even with the mouse outside.
    auto inside = [label](QPointF pos) {
        return pos.x() > 0 && pos.x() < label->width() && pos.y() > 0 && pos.y() < label->height();
    };
    switch (event->type()) {
        case QEvent::Enter:
            SetUnderline(label, inside(static_cast<QEnterEvent*>(event)->position()));
            break;
        case QEvent::MouseMove:
            SetUnderline(label, inside(static_cast<QMouseEvent*>(event)->position()));
            break;
        case QEvent::Leave:
            SetUnderline(label, false);
            break;
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Releasing outside the label does nothing, so a press can be called off by dragging
            // away.
            if (mouse->button() == Qt::LeftButton &&
                label->rect().contains(mouse->position().toPoint())) {
                if (label == LabelAceptar)
                    BtnAceptarClick(label);
                else
                    BtnCancelarClick(label);
                return true;
            }
            break;
        }
        default:
            break;
    }
    return QDialog::eventFilter(watched, event);
}

void TFUsuarios::SetUnderline(QLabel* label, bool underline) {
    QFont font = label->font();
    // Mouse moves call this repeatedly; leaving early avoids setting the font and repainting when
    // nothing changes.
    if (font.underline() == underline) return;
    font.setUnderline(underline);
    label->setFont(font);
}
