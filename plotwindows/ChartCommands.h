#pragma once
// ChartCommands: the save command the surface and polar windows share.

#include <QString>

class QWidget;
class TChart;

// The save dialog: "BMP", "WMF" or "EMF" by the chosen type; a name typed
// with one of those extensions is saved in that format whatever the type.
void ChartSaveAsCommand(TChart &chart, QWidget *window);
// The format a save takes: by the name's own extension when it is one of
// the three, else by the dialog's default extension.
QString ChartSaveFormat(const QString &fileName, const QString &defaultExt);
