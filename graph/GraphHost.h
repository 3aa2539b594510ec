// GraphHost: the calls the graph engine makes up into the plot component that holds it.
#pragma once

#include "graph/GraphTypes.h"

#include <QPoint>
#include <QString>

class QImage;
class TGraph;
class TLayer;
class TSeries;

// The commands a host may carry out for its graph. The graph disables the
// popup items of what its host does not offer.
enum class GraphHostCommand { SaveImageAs, ShowProperties, Print, SeriesImport };

// The plot component implements this and hands it to its graph; the graph
// never owns it. The base class is the default host, which offers nothing:
// no annotation layer, no dialogs, no status bar.
class GraphHost
{
public:
    virtual ~GraphHost() = default;

    virtual bool Offers(GraphHostCommand command) const
    {
        (void)command;
        return false;
    }

    // The annotation layer created with each graph; none from a host
    // without annotations.
    virtual TLayer *CreateAnnotationLayer(TGraph &graph)
    {
        (void)graph;
        return nullptr;
    }

    // The plot component's save-as command.
    virtual void SaveImageAs() {}
    // The plot component's properties dialog.
    virtual void ShowProperties() {}
    // The print dialog with its preview, run for the graph with the screen
    // image and the plot area; both are freed before it returns.
    virtual void RunPrintDialog(TGraph &graph, QImage &image, const TRect &plotRect)
    {
        (void)graph; (void)image; (void)plotRect;
    }
    // The series import and edit dialog; true when the user accepted it.
    virtual bool RunSeriesImport(TSeries *series)
    {
        (void)series;
        return false;
    }

    // A pixel of the graph's image on the screen, where popup menus open;
    // the pixel itself when the host shows no image.
    virtual QPoint ImageToScreen(int x, int y) const { return QPoint(x, y); }

    // A right click that no part of the graph claimed, while the graph's
    // own menu has no items (a plot may have taken them into its menu).
    virtual void UnclaimedRightClick(int x, int y) { (void)x; (void)y; }

    // The plot's owner's name, ".", the plot's name (the prefix of layer
    // load errors); empty when there is no plot.
    virtual QString OwnerAndName() const { return {}; }

    // The status bar's panels 0 to 2 and the font size their widths are
    // measured in; nothing when the host has no status bar.
    virtual void SetStatusFontSize(int size) { (void)size; }
    virtual void SetStatusText(int panel, const QString &text)
    {
        (void)panel; (void)text;
    }
};

// The host of a graph created without one.
GraphHost &DefaultGraphHost();
