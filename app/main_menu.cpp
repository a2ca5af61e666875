/*
 * Builds the program's menus with their captions, starting ticks and tags, and keeps pointers to
 * the items. Nothing is connected here: the code that handles an item finds it by its pointer and
 * reads its number with Tag. The menus are children of the window, which owns them. The lesson
 * menu has a method of its own that empties it before filling it, so it can be run again.
 */
#include "main_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "layout_choice.h"

namespace {

// The tag is stored as the action's data, where Tag reads it back. Items made without one carry 0,
// so a 0 does not identify an item by itself.
QAction* AddItem(QMenu* menu, const QString& caption, int tag = 0, bool checkable = false,
                 bool checked = false) {
    QAction* item = menu->addAction(caption);
    item->setData(tag);
    item->setCheckable(checkable);
    item->setChecked(checked);
    return item;
}

}  // namespace

// An action that was given no data, such as mnuPausa, also yields 0.
int Tag(const QAction* item) { return item->data().toInt(); }

MainMenu::MainMenu(QWidget* window) {
    mnuUsuario = new QMenu(QStringLiteral("&Usuarios"), window);
    mnuAbrirUsuario = AddItem(mnuUsuario, QStringLiteral("&Abrir usuario existente..."), 0);
    mnuGuardarComoUsuario =
        AddItem(mnuUsuario, QStringLiteral("Guardar avance como usuario..."), 1);
    mnuGuardarUsuario = AddItem(mnuUsuario, QStringLiteral("&Guardar avance"), 0);
    mnuUsuario->addSeparator();
    mnuMisErrores = AddItem(mnuUsuario, QStringLiteral("Mis &errores…"));
    mnuMiProgreso = AddItem(mnuUsuario, QStringLiteral("Mi p&rogreso…"));
    mnuUsuario->addSeparator();
    mnuSalir = AddItem(mnuUsuario, QStringLiteral("&Salir"));

    mnuLecciones = new QMenu(QStringLiteral("&Lecciones"), window);
    BuildLessonMenu();

    // A plain action outside every menu built here, with the window as its parent.
    mnuPausa = new QAction(QStringLiteral("&PAUSA"), window);

    mnuJuegos = new QMenu(QStringLiteral("&Juegos"), window);
    // The tag is the game's index in AllGames(), the same index its item has in gameItems.
    for (std::size_t i = 0; i < kGameCount; ++i)
        gameItems[i] = AddItem(mnuJuegos, AllGames()[i].menuText, static_cast<int>(i));

    mnuOpciones = new QMenu(QStringLiteral("&Opciones"), window);
    mnuDescargarLeccionesExtra =
        AddItem(mnuOpciones, QStringLiteral("Descargar Lecciones Extras..."));
    mnuSuTema =
        AddItem(mnuOpciones, QStringLiteral("&Abrir archivo txt con su propia Lección..."), 2);
    mnuOpciones->addSeparator();
    mnuTipoLetra = AddItem(mnuOpciones, QStringLiteral("Tipo de &letra..."));
    mnuOpciones->addSeparator();
    // The last two arguments make an item checkable and set its starting tick. Where the last is
    // left out, as for the hands and the keyboard below, the option starts off.
    mnuConSonido = AddItem(mnuOpciones, QStringLiteral("Con s&onidos de teclas"), 0, true, true);
    mnuDiferenciar = AddItem(mnuOpciones, QStringLiteral("&Diferenciar Mayúsculas de minúsculas"),
                             0, true, true);
    mnuNoLetrasEspeciales =
        AddItem(mnuOpciones,
                QStringLiteral("No chequear la letra \" ñ \" ni las vocales acentuadas"), 0, true);
    mnuOpciones->addSeparator();
    mnuManos = AddItem(mnuOpciones, QStringLiteral("Ver manos"), 0, true);
    mnuTeclado = AddItem(mnuOpciones, QStringLiteral("Ver teclado"), 0, true);
    mnuOpciones->addSeparator();
    mnuTecladoColorines = AddItem(
        mnuOpciones, QStringLiteral("Diferenciar teclas de cada dedo con colores"), 0, true, true);
    mnuDistribucionTeclado = mnuOpciones->addMenu(QStringLiteral("Distribución del &teclado"));
    // A QActionGroup is exclusive by default, so ticking one layout unticks the others.
    keyboardGroup = new QActionGroup(mnuDistribucionTeclado);
    // The tag holds the KeyboardChoice value, which KeyboardCommands casts back, so the items can
    // change places in the menu without changing their meaning. The system's layout starts ticked,
    // until a user's choice is opened.
    const auto addKeyboard = [this](const QString& caption, KeyboardChoice choice) {
        QAction* item = AddItem(mnuDistribucionTeclado, caption, static_cast<int>(choice), true,
                                choice == KeyboardChoice::System);
        keyboardGroup->addAction(item);
        return item;
    };
    mnuTecladoEspana = addKeyboard(QStringLiteral("España"), KeyboardChoice::Spain);
    mnuTecladoLatinoamerica =
        addKeyboard(QStringLiteral("Latinoamérica"), KeyboardChoice::LatinAmerica);
    mnuTecladoDelSistema = addKeyboard(QStringLiteral("El del sistema"), KeyboardChoice::System);
    mnuOpciones->addSeparator();
    mnuVerLineaSiguiente = AddItem(mnuOpciones, QStringLiteral("Ver línea siguiente"), 0, true);
    mnuNoRomperPalabras = AddItem(mnuOpciones, QStringLiteral("No romper palabras"), 0, true, true);
    mnuOpciones->addSeparator();
    mnuVerOcultarResultados = AddItem(mnuOpciones, QStringLiteral("Ver/Ocultar resultados"));
    mnuOpciones->addSeparator();
    mnuAula = AddItem(mnuOpciones, QStringLiteral("Aula..."));

    mnuCurso = new QMenu(QStringLiteral("&Pack de lecciones"), window);
    packGroup = new QActionGroup(mnuCurso);
    const QString packCaptions[] = {
        QStringLiteral("Lecciones del curso para el teclado normal"),
        QStringLiteral("Lecciones del curso para el teclado numérico"),
        QStringLiteral("Lecciones del curso para el teclado normal (2º método)"),
        QStringLiteral("Lecciones del curso para el teclado normal (3º método)"),
    };
    // These four items share tag 0, so a pack is known by its position in packItems and not by its
    // tag. The first one starts ticked, and the group keeps a single tick. Captions and packItems
    // must stay in the same order.
    for (int p = 0; p < 4; ++p) {
        packItems[p] = AddItem(mnuCurso, packCaptions[p], 0, true, p == 0);
        packGroup->addAction(packItems[p]);
    }

    mnuExamenes = new QMenu(QStringLiteral("Exámenes"), window);
    mnuSuExamen =
        AddItem(mnuExamenes, QStringLiteral("&Abrir archivo txt con su propio examen..."), 2);
    mnuExamenes->addSeparator();
    // BuildExamMenu: the exam number travels only in the tag.
    for (int n = 1; n <= 3; ++n) {
        // The caption counts from 1 and the tag from 0: for n = 3 the text ends in 3, while the
        // tag and the array index are 2. The item that views an exam and the one that starts it
        // carry the same tag, so a handler must also know which of the two was clicked.
        viewExamItems[n - 1] = AddItem(
            mnuExamenes, QStringLiteral("Ver/Imprimir examen nº ") + QString::number(n), n - 1);
        startExamItems[n - 1] =
            AddItem(mnuExamenes, QStringLiteral("Realizar examen nº ") + QString::number(n), n - 1);
        mnuExamenes->addSeparator();
    }

    mnuAyuda = new QMenu(QStringLiteral("&Ayuda"), window);
    mnuConsejos = AddItem(mnuAyuda, QStringLiteral("Consejos posturales..."));
    mnuConsejosGenerales = AddItem(mnuAyuda, QStringLiteral("Consejos/Explicaciones"));
    mnuAyuda->addSeparator();
    mnuComprobarActualizaciones =
        AddItem(mnuAyuda, QStringLiteral("Comprobar actualizaci&ones..."));
    mnuAyuda->addSeparator();
    mnuVisitarWeb = AddItem(mnuAyuda, QStringLiteral("Visitar Web oficial  de Tecleon"));
    mnuAcerca = AddItem(mnuAyuda, QStringLiteral("Acerca de Tecleon..."));
}

void MainMenu::BuildLessonMenu() {
    // clear deletes the actions that belong to this menu alone. On a second run the old lesson,
    // drill and adaptive items are gone with their connections; the pointers are set anew below,
    // but whoever connected the items must do so again.
    mnuLecciones->clear();
    // Twenty lessons, from "Lección 1" with tag 0 to "Lección 20" with tag 19.
    for (int i = 0; i < 20; ++i)
        lessonItems[i] =
            AddItem(mnuLecciones, QStringLiteral("Lección ") + QString::number(i + 1), i);
    mnuLecciones->addSeparator();
    // The drill and the adaptive practice share the menu with the lessons, so each has a named tag
    // in the place where a lesson has its index.
    mnuRepasarTeclasDebiles =
        AddItem(mnuLecciones, QStringLiteral("Repasar mis teclas débiles"), kDrillTag);
    mnuPracticaAdaptativa =
        AddItem(mnuLecciones, QStringLiteral("Práctica adaptativa..."), kAdaptiveTag);
}
