// Graph: TGraph's own popup menu, built from PopupMenuItems, and its commands.
#include "graph/Graph.h"

#include "graph/GraphHost.h"
#include "platform/Help.h"
#include "platform/PainterCanvas.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>

#include <array>

namespace {

struct PopupItem
{
    TPopupMenuItem Item;
    const char *Caption;
    const char *Name;
    void (TGraph::*Command)();
};

// In menu order. The zoom commands have no command while the graph has no
// zoom controller: their items stay disabled.
const std::array<PopupItem, 7> PopupItems = {{
    {piCopyToClipboard, "&Copy to Clipboard", "miCopyToClipboardGraph", &TGraph::CopyToClipboard},
    {piSaveAs, "&Save As...", "miSaveAsGraph", &TGraph::SaveAs},
    {piPrint, "&Print", "miPrintGraph", &TGraph::Print},
    {piHelp, "&Help", "miHelpGraph", &TGraph::ShowHelp},
    {piZoomIn, "&Zoom In", "miZoomInGraph", nullptr},
    {piZoomOut, "&Zoom Out", "miZoomOutGraph", nullptr},
    {piProperties, "&Properties", "miPropertiesGraph", &TGraph::ShowProperties},
}};

} // namespace

void TGraph::BuildPopupMenu()
{
    PopupMenu = std::make_unique<QMenu>();
    for (const PopupItem &entry : PopupItems) {
        if (!PopupMenuItems.Contains(entry.Item))
            continue;
        if (entry.Item == piProperties && PopupMenuItems != TPopupMenuItems{piProperties})
            PopupMenu->addSeparator()->setObjectName(QStringLiteral("miGraphN1"));
        QAction *action = PopupMenu->addAction(QString::fromLatin1(entry.Caption));
        action->setObjectName(QString::fromLatin1(entry.Name));
        bool available = entry.Command != nullptr;
        switch (entry.Item) {
        case piCopyToClipboard: available = Image != nullptr; break;
        case piSaveAs: available = Host.Offers(GraphHostCommand::SaveImageAs); break;
        case piPrint: available = Host.Offers(GraphHostCommand::Print) && Image != nullptr; break;
        case piProperties: available = Host.Offers(GraphHostCommand::ShowProperties); break;
        default: break;
        }
        action->setEnabled(available);
        if (entry.Command)
            QObject::connect(action, &QAction::triggered, PopupMenu.get(),
                             [this, command = entry.Command] { (this->*command)(); });
    }
}

// The screen painter lets go of the image first, so the copy holds
// everything drawn so far.
void TGraph::CopyToClipboard()
{
    if (!Image)
        return;
    if (ImageCanvas)
        ImageCanvas->EndPaint();
    QGuiApplication::clipboard()->setImage(*Image);
}

void TGraph::SaveAs()
{
    Host.SaveImageAs();
}

void TGraph::Print()
{
    if (!Image)
        return;
    if (ImageCanvas)
        ImageCanvas->EndPaint();
    Host.RunPrintDialog(*this, *Image, PlotRect);
    // Printing laid the graph out on the page: back to the screen's layout.
    PrepareLayout();
}

void TGraph::ShowHelp()
{
    Help(HelpFile::Plot, 0);
}

void TGraph::ShowProperties()
{
    Host.ShowProperties();
}
