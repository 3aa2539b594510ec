#pragma once

// The window of the surface plot.

#include <QWidget>

// A plot window: created once at start-up; nothing shows it yet.
class TfmSurfaceTee : public QWidget
{
    Q_OBJECT
public:
    explicit TfmSurfaceTee(QWidget *parent = nullptr);
};
