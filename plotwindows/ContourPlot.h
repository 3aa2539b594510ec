#pragma once

// The window of the contour and colour-shading plots of f(x,y).

#include <QWidget>

// A plot window: created once at start-up; nothing shows it yet.
class TfmContourPlot : public QWidget
{
    Q_OBJECT
public:
    explicit TfmContourPlot(QWidget *parent = nullptr);
};
