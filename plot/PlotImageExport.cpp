// Plot (image export): saving the plot's picture as BMP, WMF or EMF, and the picture on the clipboard.
#include "plot/Plot.h"

#include "graph/GraphUtils.h"
#include "platform/Cursors.h"
#include "platform/FailedSave.h"
#include "platform/FileDialogs.h"
#include "platform/HandlerEdge.h"
#include "platform/MetafileCanvas.h"
#include "platform/SafeFile.h"
#include "platform/Text.h"

#include <QBuffer>

#include <stdexcept>

TMetafileFormat SharedMetafileFormat = TMetafileFormat::Emf;

namespace {

[[noreturn]] void RaiseFileError(const QString &fileName, const QString &error)
{
    throw std::runtime_error(Text::toAnsi(FailedSaveText(QStringLiteral("Cannot create file "), fileName, error)));
}

// The hourglass while a save runs, then the cursor shown before.
class HourGlass
{
public:
    HourGlass() : kept_(Cursors::ScreenCursor()) { Cursors::SetScreenCursor(Cursors::crHourGlass); }
    ~HourGlass() { Cursors::SetScreenCursor(kept_); }
    HourGlass(const HourGlass &) = delete;
    HourGlass &operator=(const HourGlass &) = delete;

private:
    int kept_;
};

// The metafile drawing of one save: whatever happens, the graph gets its
// screen canvas back and the shared switch and canvas are cleared.
class MetafileSession
{
public:
    MetafileSession(TGraph &graph, TMetafileFormat format, int width, int height) : graph_(graph)
    {
        MetafileDrawing = true;
        delete MetafileCanvas;
        MetafileCanvas = nullptr;
        canvas_ = new TMetafileCanvas(format, width, height);
        MetafileCanvas = canvas_;
    }
    ~MetafileSession()
    {
        graph_.UseImageCanvas();
        MetafileDrawing = false;
        if (MetafileCanvas == canvas_)
            MetafileCanvas = nullptr;
        delete canvas_;
    }
    MetafileSession(const MetafileSession &) = delete;
    MetafileSession &operator=(const MetafileSession &) = delete;

    TMetafileCanvas &Canvas() const { return *canvas_; }

private:
    TGraph &graph_;
    TMetafileCanvas *canvas_;
};

} // namespace

void TPlot::SaveImageAs()
{
    static const char *const extensions[] = {"BMP", "WMF", "EMF"};
    TSaveDialog dialog;
    dialog.Title = QStringLiteral("Save to file");
    dialog.Filter = QStringLiteral("BMP files (*.BMP)|*.BMP|WMF files (*.WMF)|*.WMF|EMF files (*.EMF)|*.EMF");
    dialog.Options = TOpenOptions{ofOverwritePrompt, ofHideReadOnly, ofPathMustExist};
    dialog.DefaultExt = QStringLiteral("BMP");
    dialog.ExtensionNamesKind = true;
    dialog.OnTypeChange = [&dialog] {
        if (dialog.FilterIndex >= 1 && dialog.FilterIndex <= 3)
            dialog.DefaultExt = QString::fromLatin1(extensions[dialog.FilterIndex - 1]);
    };
    if (!dialog.Execute(window()))
        return;
    const QString fileName = dialog.FileName;
    // A name typed with one of the three extensions gets that kind whatever
    // the type box shows: a file named .emf that holds a bitmap opens nowhere.
    // Any other name has had the type's extension added.
    const int index = dialog.FilterIndexOfName();
    // A file that cannot be written is told in the error box; the plot
    // stays as it was.
    RunHandler([&] {
        HourGlass hourGlass;
        if (index == 2 || index == 3) {
            SharedMetafileFormat = index == 2 ? TMetafileFormat::Wmf : TMetafileFormat::Emf;
            SaveMetafile(fileName);
        } else {
            SaveBitmap(fileName);
        }
    });
}

void TPlot::SaveBitmap(const QString &fileName)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!graph_->OutputPicture().save(&buffer, "BMP"))
        RaiseFileError(fileName, QString());
    QString error;
    if (!SafeFile::write(fileName, bytes, &error))
        RaiseFileError(fileName, error);
}

void TPlot::SaveMetafile(const QString &fileName)
{
    const TRect size = graph_->ImageRect();
    MetafileSession session(*graph_, SharedMetafileFormat, size.Right, size.Bottom);
    graph_->Draw();
    // The graph paints on its screen image again before the file is written.
    graph_->UseImageCanvas();
    MetafileDrawing = false;
    QString error;
    if (!session.Canvas().SaveToFile(fileName, &error))
        RaiseFileError(fileName, error);
}

void TPlot::CopyToClipboard()
{
    graph_->CopyToClipboard();
}
