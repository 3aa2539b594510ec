#pragma once

// The window of the polar plot.

#include <QWidget>

// A plot window: created once at start-up; nothing shows it yet.
class TPolarForm : public QWidget
{
    Q_OBJECT
public:
    explicit TPolarForm(QWidget *parent = nullptr);
};
