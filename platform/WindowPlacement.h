#pragma once

// A window's position and size in the program's settings file, in the
// section named after the window's object name.

class QWidget;

namespace WindowPlacement {

// Reads "Left", "Top", "Width" and "Height" (0, 0, 640, 480 when missing);
// the window gets at least 320 x 240 pixels and is kept on a screen.
void LoadWindowPlacement(QWidget &window);
// Writes the four current values; a file that cannot be written is shown in
// the error box.
void SaveWindowPlacement(const QWidget &window);

} // namespace WindowPlacement
