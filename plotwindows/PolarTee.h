#pragma once

// The window of the polar plot.

#include <QWidget>

#include <memory>

class QMenu;
class TChart;

namespace Ui {
class TPolarForm;
}

// Polar plots r = f(X): every plot adds a series, so they accumulate. The
// window adds the chart's 3D view controls, grid, legend, printing, saving
// and copying through its tool bar, menus and the chart's pop-up menu.
// Created once at start-up; closing only hides it.
class TPolarForm : public QWidget
{
    Q_OBJECT
public:
    explicit TPolarForm(QWidget *parent = nullptr);
    ~TPolarForm() override;

    TChart *Chart1() const;
    QMenu *PopupMenu1() const { return popup_; }
    Ui::TPolarForm *Controls() const { return ui.get(); }

    // Handlers, as the menus and buttons call them.
    void sbPrintClick();
    void sbSaveAsClick();
    // The chart editor, modal; its "Delete" is the one way to take a plot off.
    void sbPropClick();
    void miCopyBitmapClick();
    void miCopyMetafileClick();
    void miShowLegendClick();
    void miGridClick();
    // Flips the 3D view; every polar plot calls it too.
    void miView3DClick();

signals:
    // Shown: the main window enables its "show plots" button and "Polar f(x)".
    void plotShown();

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::TPolarForm> ui;
    QMenu *popup_ = nullptr;
    bool shownBefore_ = false;
};
