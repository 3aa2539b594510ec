#pragma once

// The window of the 2D plot of f(x).

#include <QWidget>

// A plot window: created once at start-up; nothing shows it yet.
class TfmPlot2D : public QWidget
{
    Q_OBJECT
public:
    explicit TfmPlot2D(QWidget *parent = nullptr);
};
