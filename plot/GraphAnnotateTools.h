// GraphAnnotateTools: TfmAnnotateTools, the small tool window of a plot with the annotation tools and the commands on all figures.
#pragma once

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>

class QToolButton;
class TGraphAnnotate;
class TPlot;
namespace Ui {
class TfmAnnotateTools;
}

// There is at most one; it is deleted once it closes, and a plot asking for
// it again gets a new one.
class TfmAnnotateTools : public QWidget
{
public:
    explicit TfmAnnotateTools(QWidget *owner);
    ~TfmAnnotateTools() override;

    // The open window, none once it was closed (even before it is deleted).
    static TfmAnnotateTools *Current();
    // The window of the plot, made when none is open, bound to its graph
    // and shown.
    static TfmAnnotateTools *ShowFor(TPlot &plot);

    // Acts on the plot's graph and its annotation layer from now on; the
    // plot may go first, the window then acts on nothing.
    void BindToGraph(TPlot &plot);
    // Zoom mode off and a zoom drag ended, then the tool and its cursor.
    void SelectTool(uint8_t tool, int cursor);

    Ui::TfmAnnotateTools *Controls() const { return ui_.get(); }
    TGraphAnnotate *Layer() const;
    // The button of a tool.
    QToolButton *ToolButton(uint8_t tool) const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void VisibleClick();
    void AutoClick();
    void Redraw();
    void DeleteAllClick();

    std::unique_ptr<Ui::TfmAnnotateTools> ui_;
    QPointer<TPlot> plot_;
    bool loading_ = false;
};
