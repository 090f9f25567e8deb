#pragma once

class QWidget;

namespace ui {

// The shortcuts of the window's menu items win over the keys that its text boxes would take
// for themselves (Ctrl+Z undo, Ctrl+E end of line, ...), wherever the focus is in the window.
void letMenuShortcutsWin(QWidget *window);

} // namespace ui
