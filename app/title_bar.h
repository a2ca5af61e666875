#pragma once

#include <vector>

class PanelTitulo;
class QWidget;
struct MainMenu;

// The painted title bar of the main window: its label menus open the main menu's items, "x"
// runs "Salir" and "_" minimises the window with the guide windows.
PanelTitulo* MakeTitleBar(QWidget* window, const MainMenu& menu,
                          const std::vector<QWidget*>& guides);
