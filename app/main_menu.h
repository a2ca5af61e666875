#pragma once

#include <QObject>
#include <QString>
#include <array>

#include "game_list.h"

class QAction;
class QActionGroup;
class QMenu;
class QWidget;

// MainMenu1: every command of the main window, in menus owned by the window and never shown
// as a bar: the title bar's label menus show copies of their items. Handlers tell items apart
// by their tag (data).
struct MainMenu {
    explicit MainMenu(QWidget* window);

    QMenu* mnuUsuario;
    QAction *mnuAbrirUsuario, *mnuGuardarComoUsuario, *mnuGuardarUsuario, *mnuMisErrores,
        *mnuMiProgreso, *mnuSalir;
    QMenu* mnuLecciones;
    std::array<QAction*, 20> lessonItems;
    QAction* mnuRepasarTeclasDebiles;  // tag kDrillTag, after the lessons
    QAction* mnuPracticaAdaptativa;    // tag kAdaptiveTag, last
    QAction* mnuPausa;
    QMenu* mnuJuegos;
    std::array<QAction*, kGameCount> gameItems;  // tags 0 to 2, in the order of AllGames
    QMenu* mnuOpciones;
    QAction* mnuAula;
    QAction *mnuDescargarLeccionesExtra, *mnuSuTema, *mnuTipoLetra, *mnuConSonido, *mnuDiferenciar,
        *mnuNoLetrasEspeciales, *mnuManos, *mnuTeclado, *mnuTecladoColorines, *mnuVerLineaSiguiente,
        *mnuNoRomperPalabras, *mnuVerOcultarResultados;
    // The keyboard the guides draw: a radio group whose tags are KeyboardChoice values.
    QMenu* mnuDistribucionTeclado;
    QActionGroup* keyboardGroup;
    QAction *mnuTecladoEspana, *mnuTecladoLatinoamerica, *mnuTecladoDelSistema;
    QMenu* mnuCurso;
    QActionGroup* packGroup;
    std::array<QAction*, 4>
        packItems;  // mnuTecladoNormal, mnuTecladoNumerico, mnuCursoBruto, mnuCursoCompleto2
    QMenu* mnuExamenes;
    QAction* mnuSuExamen;
    std::array<QAction*, 3> viewExamItems, startExamItems;
    QMenu* mnuAyuda;
    QAction *mnuConsejos, *mnuConsejosGenerales, *mnuComprobarActualizaciones, *mnuVisitarWeb,
        *mnuAcerca;

    static constexpr int kDrillTag = 20;
    static constexpr int kAdaptiveTag = 21;
    // BuildLessonMenu: twenty items "Lección 1" to "Lección 20" with tags 0 to 19, then the
    // drill of the weakest keys and the adaptive practice.
    void BuildLessonMenu();
};

int Tag(const QAction* item);
