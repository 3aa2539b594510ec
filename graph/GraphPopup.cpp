// Graph: TGraph's own popup menu, built from PopupMenuItems, and its commands.
#include "graph/Graph.h"

#include "graph/GraphHost.h"
#include "graph/GraphZoom.h"
#include "platform/Help.h"
#include "platform/PainterCanvas.h"
#include "platform/ScreenImage.h"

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

// In menu order.
const std::array<PopupItem, 7> PopupItems = {{
    {piCopyToClipboard, "&Copy to Clipboard", "miCopyToClipboardGraph", &TGraph::CopyToClipboard},
    {piSaveAs, "&Save As...", "miSaveAsGraph", &TGraph::SaveAs},
    {piPrint, "&Print", "miPrintGraph", &TGraph::Print},
    {piHelp, "&Help", "miHelpGraph", &TGraph::ShowHelp},
    {piZoomIn, "&Zoom In", "miZoomInGraph", &TGraph::ZoomInClick},
    {piZoomOut, "&Zoom Out", "miZoomOutGraph", &TGraph::ZoomOutClick},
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
        // Tied to the item, not the menu: a menu that lets an item go cuts
        // the item's connections to itself, and the plot moves the items
        // into its own menu.
        if (entry.Command)
            QObject::connect(action, &QAction::triggered, action,
                             [this, command = entry.Command] { (this->*command)(); });
    }
}

void TGraph::CopyToClipboard()
{
    if (Image)
        QGuiApplication::clipboard()->setImage(OutputPicture());
}

QImage TGraph::OutputPicture()
{
    if (!Image)
        return QImage();
    // The screen painter lets go of the image first, so that the picture
    // holds everything drawn so far.
    if (ImageCanvas)
        ImageCanvas->EndPaint();
    const TRect own = ImageRect();
    const QSize size(own.Right, own.Bottom);
    if (Image->size() == size)
        return *Image;
    // The image cannot be lent while a paint draws on it.
    if (Busy) {
        QImage reduced = Image->scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        reduced.setDevicePixelRatio(1);
        return reduced;
    }
    QImage picture = BlankScreenImage(size, 1);
    {
        TImageSwap swap(*this, &picture);
        Draw();
    }
    return picture;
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

void TGraph::ZoomInClick()
{
    Zoom->Enabled = true;
    ZoomMode = zsIn;
}

void TGraph::ZoomOutClick()
{
    Zoom->Reset();
    Zoom->Enabled = false;
}

void TGraph::ShowProperties()
{
    Host.ShowProperties();
}
