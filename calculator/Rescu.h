#pragma once

#include <QMainWindow>

// The main calculator window; the program quits when it closes.
class TfmCalc : public QMainWindow
{
    Q_OBJECT
public:
    explicit TfmCalc(QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;
};
