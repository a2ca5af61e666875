/*
 * Builds the painted title bar and wires it to objects the main menu already owns or names:
 * closing triggers the menu's own exit action, so both ways out run the same slots.
 */
#include "title_bar.h"

#include <QAction>

#include "main_menu.h"
#include "minimise_together.h"
#include "panel_titulo.h"

PanelTitulo* MakeTitleBar(QWidget* window, const MainMenu& menu,
                          const std::vector<QWidget*>& guides) {
    auto* titulo = new PanelTitulo(window);
    // Entries carry no label names, so their order matters; the third leaves its first member null
    // and fills the second.
    titulo->SetLabelTargets({{{menu.mnuUsuario},
                              {menu.mnuLecciones},
                              {nullptr, menu.mnuPausa},
                              {menu.mnuJuegos},
                              {menu.mnuOpciones},
                              {menu.mnuCurso},
                              {menu.mnuExamenes},
                              {menu.mnuAyuda}}});
    QAction* salir = menu.mnuSalir;
    QObject::connect(titulo, &PanelTitulo::closeClicked, salir, &QAction::trigger);
    auto* minimise = new MinimiseTogether(window, guides);
    QObject::connect(titulo, &PanelTitulo::minimiseClicked, minimise, &MinimiseTogether::Minimise);
    return titulo;
}
