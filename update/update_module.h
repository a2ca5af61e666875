#pragma once

class QDialog;
class QWidget;

// The module tecleon_update.so: the update window (TFActualizar), made for the main window.
extern "C" QDialog* TecleonMakeUpdateWindow(QWidget* parent);
using MakeUpdateWindowFunction = decltype(TecleonMakeUpdateWindow);
inline constexpr char kUpdateModule[] = "tecleon_update";
inline constexpr char kUpdateModuleFactory[] = "TecleonMakeUpdateWindow";
