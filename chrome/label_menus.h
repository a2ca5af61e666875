#pragma once

class QAction;
class QMenu;
class QWidget;

// A deep copy of a menu item for a pop-up: caption, shortcut, check mark, enabled state, tag
// (data), name + "Copy" and, in order, copies of its sub-items. Choosing the copy triggers the
// source item, so the source's handlers run, see the source and change its check mark, which
// the next copy shows. Visibility, pictures and radio groups are not copied.
QAction* CloneMenuItem(const QAction* source, QWidget* owner);

// Empties popup, fills it with copies of menu's items and opens it under control's bottom-left
// corner; returns when the pop-up has closed, after the chosen command has run.
void PopupFromMenu(QMenu& popup, const QMenu& menu, QWidget& control);
