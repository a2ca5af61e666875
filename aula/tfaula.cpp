/*
 * Builds the dialog that edits, tests and stores the name of the class server's service. Both
 * buttons pass the typed text to a method that trims it and has RefusedAsServiceName check it.
 * SaveService stores the name and then tells the owner through saved_, while CheckConnection only
 * tries it and stores nothing. The status label shows whatever text the owner hands to ShowStatus.
 */
#include "tfaula.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "class_server.h"
#include "class_service.h"
#include "cp1252.h"
#include "message_box.h"

TFAula::TFAula(QWidget* parent, std::function<void(const QString&)> saved)
    : QDialog(parent),
      saved_(std::move(saved)),
      editServicio_(new QLineEdit(this)),
      labelEstado_(new QLabel(this)) {
    setObjectName(QStringLiteral("TFAula"));
    setWindowTitle(QStringLiteral("Aula"));
    setModal(true);

    auto* explain = new QLabel(
        QStringLiteral("Servidor del aula: el nombre de un servicio de pg_service.conf que le haya "
                       "dado el centro. La contraseña se toma de ~/.pgpass; Tecleon no la guarda. "
                       "Déjelo vacío si no hay servidor del aula."),
        this);
    explain->setWordWrap(true);
    editServicio_->setObjectName(QStringLiteral("EditServicio"));
    // The same limit as in IsValidServiceName, so a name cannot be refused for its length when
    // typed here.
    editServicio_->setMaxLength(63);
    labelEstado_->setObjectName(QStringLiteral("LabelEstado"));
    labelEstado_->setWordWrap(true);

    auto* guardar = new QPushButton(QStringLiteral("Guardar"), this);
    guardar->setObjectName(QStringLiteral("BtnGuardar"));
    connect(guardar, &QPushButton::clicked, this, [this] { SaveService(editServicio_->text()); });
    auto* comprobar = new QPushButton(QStringLiteral("Comprobar conexión"), this);
    comprobar->setObjectName(QStringLiteral("BtnComprobar"));
    connect(comprobar, &QPushButton::clicked, this,
            [this] { CheckConnection(editServicio_->text()); });
    auto* close = new QPushButton(QStringLiteral("Cerrar"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(comprobar);
    buttons->addStretch(1);
    buttons->addWidget(guardar);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explain);
    layout->addWidget(editServicio_);
    layout->addWidget(labelEstado_);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(460, 200);
}

void TFAula::ShowService(const QString& service) { editServicio_->setText(service); }

void TFAula::ShowStatus(const QString& text) { labelEstado_->setText(text); }

namespace {

// True means refused, and the learner has already been told why, so callers just return. An empty
// name is refused too; each caller deals with that case first.
bool RefusedAsServiceName(const QString& name) {
    if (IsValidServiceName(name)) return false;
    ShowMessageBox(QStringLiteral("El nombre de servicio «%1» no es válido: use solo letras "
                                  "sin acentos, cifras, puntos, guiones y guiones bajos, "
                                  "como en pg_service.conf.")
                       .arg(name),
                   mkError);
    return true;
}

}  // namespace

bool TFAula::SaveService(const QString& typed) {
    const QString name = typed.trimmed();
    // Empty passes without the check, since it is the way to turn the class server off.
    if (!name.isEmpty() && RefusedAsServiceName(name)) return false;
    if (!SaveClassServiceName(name)) {
        ShowMessageBox(QStringLiteral("No se puede guardar la configuración del aula (Aula.conf)."),
                       mkError);
        return false;
    }
    // Shows the name as it was kept, without the spaces typed around it.
    editServicio_->setText(name);
    // Called only after the name is written, so the owner never switches to a service that was not
    // kept. The callback may be empty.
    if (saved_) saved_(name);
    return true;
}

void TFAula::CheckConnection(const QString& typed) {
    const QString name = typed.trimmed();
    if (name.isEmpty()) {
        ShowMessageBox(QStringLiteral("Escriba primero el nombre del servicio del aula."),
                       mkInformation);
        return;
    }
    if (RefusedAsServiceName(name)) return;
    // Connect blocks the interface until the server answers or the attempt times out, so the wait
    // cursor shows that the program is busy.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The server object is a temporary: its destructor closes the connection at the end of this
    // statement, before a message box is shown. The problem text is held by value and outlives it.
    const std::optional<std::string> problem = ClassServer(name).Connect();
    QApplication::restoreOverrideCursor();
    if (problem)
        ShowMessageBox(QStringLiteral("No se puede usar el servidor del aula (%1): %2.")
                           .arg(name, cp1252::ToQString(*problem)),
                       mkError);
    else
        ShowMessageBox(QStringLiteral("El servidor del aula (%1) responde: las lecciones se "
                                      "pueden enviar.")
                           .arg(name),
                       mkInformation);
}
