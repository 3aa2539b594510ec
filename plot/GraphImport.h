// GraphImport: TfmGraphImport, the dialog in which the points of a new or an edited series are typed, pasted or loaded.
#pragma once

#include "platform/Color.h"

#include <QDialog>

#include <memory>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class TGraph;
class TSeries;

namespace Ui {
class TfmGraphImport;
}

// The style list's entries and the series styles they stand for.
int ImportStyleIndex(uint8_t style); // -1: no entry
uint8_t ImportStyleOfIndex(int index);

class TfmGraphImport : public QDialog
{
public:
    static constexpr int GridRows = 1000;

    explicit TfmGraphImport(QWidget *parent = nullptr);
    ~TfmGraphImport() override;

    // A new series when `series` is none: added to the graph on OK with at
    // least one point. True when the dialog closed with OK.
    bool Execute(TGraph &graph, TSeries *series);

    Ui::TfmGraphImport *Controls() const { return ui_.get(); }
    QMenuBar *MainMenu() const { return menuBar_; }
    QToolBar *ToolBar() const { return toolBar_; }
    QMenu *GridPopup() const { return popupClip_; }
    QAction *Action(const QString &objectName) const;

    // The commands, as their menu items run them.
    void PasteAsIs();
    void PasteByFieldName();
    void LoadAsciiFile();
    void InsertRow();
    void DeleteRow();
    void EraseAll();
    void EraseColumn();
    // The paste commands are enabled only while the clipboard holds text.
    void UpdatePasteCommands();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildMenus();
    void OkClick();
    void SymbolsClick();
    void NameChanged(const QString &name);
    void SetCell(int column, int row, const QString &text);
    QString Cell(int column, int row) const;

    std::unique_ptr<Ui::TfmGraphImport> ui_;
    QMenuBar *menuBar_ = nullptr;
    QToolBar *toolBar_ = nullptr;
    QMenu *popupClip_ = nullptr;
    QMenu *pasteMenu_ = nullptr;
    TGraph *graph_ = nullptr;
    TSeries *series_ = nullptr;
    bool newSeries_ = false;
    TColor color_ = 0;
};
