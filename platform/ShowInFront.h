#pragma once

// A window that a command shows comes up where the user can use it.

class QWidget;

// Shows the window restored if the user had minimized it (a maximized window
// stays maximized), above the others and active. show() alone leaves a
// minimized window minimized: the command would seem to do nothing, and on a
// desktop without a task bar the window could not be reached at all.
void ShowInFront(QWidget &window);
