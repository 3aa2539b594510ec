// GraphLayerText: writing and reading the records of layers, series, points, markers and matrix series.
#include "graph/GraphLayerText.h"

#include "graph/Graph.h"
#include "graph/GraphFit.h"
#include "graph/GraphFloatText.h"
#include "graph/GraphHost.h"
#include "graph/GraphInfo.h"
#include "graph/GraphLayer.h"
#include "graph/GraphLegends.h"
#include "graph/GraphLimits.h"
#include "graph/GraphSerMatrix.h"
#include "graph/GraphSeries.h"
#include "platform/MessageDlg.h"
#include "platform/NumberText.h"
#include "platform/ReadLimits.h"
#include "platform/SafeFile.h"
#include "platform/Text.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

// ---- The file ------------------------------------------------------------------------

TLayerTextFile::TLayerTextFile(const QByteArray &content) : FLines(Text::splitLines(Text::fromFile(content))) {}

bool TLayerTextFile::Load(const QString &path, QString *error)
{
    QByteArray content;
    if (!SafeFile::read(path, content, ReadLimits::LayerText, error))
        return false;
    *this = TLayerTextFile(content);
    return true;
}

bool TLayerTextFile::Save(const QString &path, QString *error) const
{
    return SafeFile::write(path, Content(), ReadLimits::LayerText, error);
}

QByteArray TLayerTextFile::Content() const
{
    return Text::toFile(Text::joinLinesCrLf(FLines));
}

void TLayerTextFile::WriteLine(const QString &line)
{
    FLines.append(line);
}

// Past the end it sets FHitEnd before throwing, so TGraph::LoadFromText can tell that a loader
// already ran off the end and has reported it, and then shows no second message.
QString TLayerTextFile::ReadLine()
{
    if (Eof()) {
        FHitEnd = true;
        throw ELayerTextRead();
    }
    return FLines[FPosition++];
}

// ---- Lines -----------------------------------------------------------------------------

void TLayerLineWriter::separate()
{
    // A blank goes before every item but the first, so a line never starts with a separator.
    if (!FFirst)
        FLine += QLatin1Char(' ');
    FFirst = false;
}

TLayerLineWriter &TLayerLineWriter::Int(int64_t value)
{
    separate();
    FLine += QString::number(value);
    return *this;
}

TLayerLineWriter &TLayerLineWriter::Flag(bool value)
{
    return Int(value ? 1 : 0);
}

TLayerLineWriter &TLayerLineWriter::Real(double value)
{
    separate();
    // Every real takes the same fixed width of 23 characters in scientific form, so the number's
    // size never changes how the line splits.
    FLine += QString::fromStdString(GraphFloatText::ScientificWidth(value, 23));
    return *this;
}

TLayerLineWriter &TLayerLineWriter::Text(const QString &text)
{
    // Even an empty text has its blank: the reader takes the rest of the line.
    if (!FFirst)
        FLine += QLatin1Char(' ');
    FFirst = false;
    FLine += text;
    return *this;
}

// This blank does not clear FFirst and is never read back: token() skips blanks and Text() trims
// them.
TLayerLineWriter &TLayerLineWriter::EndBlank()
{
    FLine += QLatin1Char(' ');
    return *this;
}

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

} // namespace

// Leading blanks and tabs are skipped, then characters are taken up to the next blank. For "
// 12\t-3" the calls give "12", then "-3", then throw, because the rest of the line is empty and
// start equals FPosition.
QString TLayerLineReader::token()
{
    while (FPosition < FLine.size() && isBlank(FLine[FPosition]))
        ++FPosition;
    const qsizetype start = FPosition;
    while (FPosition < FLine.size() && !isBlank(FLine[FPosition]))
        ++FPosition;
    if (start == FPosition)
        throw ELayerTextRead();
    return FLine.mid(start, FPosition - start);
}

int32_t TLayerLineReader::Int()
{
    // A token that NumberText::textToInt rejects throws, as a missing token does.
    const std::optional<int32_t> v = NumberText::textToInt(token());
    if (!v)
        throw ELayerTextRead();
    return *v;
}

uint8_t TLayerLineReader::Byte()
{
    const int32_t v = Int();
    // Out-of-range values are rejected, not clamped as IntIn does: "256" or "-1" throws.
    if (v < 0 || v > 255)
        throw ELayerTextRead();
    return uint8_t(v);
}

bool TLayerLineReader::Flag()
{
    // Any integer other than 1, such as 2 or -1, reads as false; a token that is not a number
    // still throws.
    return Int() == 1;
}

int32_t TLayerLineReader::IntIn(int32_t low, int32_t high)
{
    // The value is parsed first, so garbage still throws; only a number is clamped. For IntIn(1,
    // 10), "25" gives 10 and "-4" gives 1.
    return std::clamp(Int(), low, high);
}

double TLayerLineReader::Real()
{
    const std::optional<double> v = NumberText::textToReal(token());
    if (!v)
        throw ELayerTextRead();
    return *v;
}

QString TLayerLineReader::Text()
{
    // Everything from the current position to the end is taken, blanks included, so a name may
    // contain spaces. Moving FPosition to the end makes any later token() on this line throw.
    const QString rest = FLine.mid(FPosition);
    FPosition = FLine.size();
    // An empty rest gives an empty text, not an error, so a missing name reads as empty.
    return Text::trimmed(rest, u" \t").toString();
}

// ---- Messages ----------------------------------------------------------------------------

namespace {

// A failure that its reader has reported already.
struct ReportedFailure
{
};

// The owner's and plot's names come first when the graph has a plot. The
// text is put together, never used as a format.
QString ownerPrefix(TGraph &graph)
{
    const QString owner = graph.Host.OwnerAndName();
    // Without an owner name the message starts directly with "Object".
    return owner.isEmpty() ? QString() : owner + QStringLiteral(": ");
}

void reportLoadError(TGraph &graph, const QString &className)
{
    // The line number is graph.LoadLine, a counter the loaders advance before each line they read.
    // It is not the file's read position.
    MessageDlg(ownerPrefix(graph) + QStringLiteral("Object ") + className +
                   QStringLiteral(" can not load self from line: ") + QString::number(graph.LoadLine),
               mtError, TMsgDlgButtons{mbOK});
}

// Reads a line and reports it when it is not the expected class name.
void expectClosingLine(TGraph &graph, TLayerTextFile &file, const QString &className)
{
    // A wrong closing line is only reported. Loading goes on with the next line, and ReadLine can
    // still throw at the end of the file.
    if (file.ReadLine().trimmed() != className)
        reportLoadError(graph, className);
}

// ---- The layer part --------------------------------------------------------------------

QString layerLine(const TLayer &layer)
{
    // The field order here must match readLayerLine. The name goes last because Text() takes the
    // rest of the line.
    return TLayerLineWriter()
        .Int(layer.Color)
        .Flag(layer.Visible)
        .Int(layer.UserValue)
        .Flag(layer.SaveFlag)
        .Real(layer.HitTolerance)
        .Flag(layer.Selected)
        .Text(layer.Name)
        .Line();
}

// The layer line into the layer's fields. The colour is stored as it is:
// a series' SetColor would also overwrite its marker pen colour.
void readLayerLine(TLayer &layer, const QString &line)
{
    // Every field is read into a local before any is stored, so a throw halfway through leaves the
    // layer as it was.
    TLayerLineReader r(line);
    const TColor color = r.Int();
    const bool visible = r.Flag();
    const int32_t userValue = r.Int();
    const bool saveFlag = r.Flag();
    const double hitTolerance = r.Real();
    const bool selected = r.Flag();
    const QString name = r.Text();
    layer.Color = color;
    layer.Visible = visible;
    layer.UserValue = userValue;
    layer.SaveFlag = saveFlag;
    layer.HitTolerance = hitTolerance;
    layer.Selected = selected;
    layer.Name = name;
}

// ---- Markers and points ----------------------------------------------------------------

void saveMarker(const TMarker &marker, TLayerTextFile &file)
{
    // A marker record is its name line, one value line, then its name again. loadMarker reads the
    // value line and closing line; the caller reads the opening line.
    file.WriteLine(QStringLiteral("TMarker"));
    file.WriteLine(TLayerLineWriter()
                       .Int(marker.Style)
                       .Int(marker.Size)
                       .Int(marker.FillColor)
                       .Int(marker.PenColor)
                       .Flag(marker.Visible)
                       .Flag(marker.Selected)
                       .Int(marker.HighlightMode)
                       .Line());
    file.WriteLine(QStringLiteral("TMarker"));
}

void savePoint(const TGraphData &point, TLayerTextFile &file)
{
    file.WriteLine(QStringLiteral("TGraphData"));
    // The flag written is "no marker" (1 when the point has none). It must come before the label,
    // which fills the rest of the line.
    file.WriteLine(TLayerLineWriter()
                       .Int(point.State)
                       .Real(point.PrevX)
                       .Real(point.PrevY)
                       .Real(point.X)
                       .Real(point.Y)
                       .Flag(point.Hittable)
                       .Flag(point.SpareFlag)
                       .Int(point.SpareNumber1)
                       .Int(point.Tag)
                       .Int(point.SpareNumber2)
                       .Flag(!point.Marker)
                       .Text(point.Label)
                       .Line());
    // The nested marker record sits between the point's value line and its closing line, which is
    // the order loadPoint reads.
    if (point.Marker)
        saveMarker(*point.Marker, file);
    file.WriteLine(QStringLiteral("TGraphData"));
}

std::unique_ptr<TMarker> loadMarker(TGraph &graph, TSeries *series, TLayerTextFile &file)
{
    const QString name = QStringLiteral("TMarker");
    // An ELayerTextRead is reported here as TMarker and turned into ReportedFailure. The outer
    // loaders catch that failure silently, so the same error is not reported twice.
    try {
        auto marker = std::make_unique<TMarker>(&graph);
        marker->Series = series;
        ++graph.LoadLine;
        TLayerLineReader r(file.ReadLine());
        marker->Style = r.Byte();
        // The size is clamped to the GraphLimits range, while an out-of-range style byte throws.
        marker->Size = r.IntIn(GraphLimits::MinMarkerSize, GraphLimits::MaxMarkerSize);
        marker->FillColor = r.Int();
        marker->PenColor = r.Int();
        marker->Visible = r.Flag();
        marker->Selected = r.Flag();
        marker->HighlightMode = r.Int();
        ++graph.LoadLine;
        // A wrong closing line is only reported, and the marker is still returned.
        expectClosingLine(graph, file, name);
        return marker;
    } catch (const ELayerTextRead &) {
        reportLoadError(graph, name);
        throw ReportedFailure();
    }
}

std::unique_ptr<TGraphData> loadPoint(TGraph &graph, TSeries *series, TLayerTextFile &file)
{
    const QString name = QStringLiteral("TGraphData");
    try {
        // The unique_ptr frees the point if any read below throws.
        auto point = std::make_unique<TGraphData>(&graph, series);
        ++graph.LoadLine;
        TLayerLineReader r(file.ReadLine());
        point->State = r.Int();
        point->PrevX = r.Real();
        point->PrevY = r.Real();
        point->X = r.Real();
        point->Y = r.Real();
        point->Hittable = r.Flag();
        point->SpareFlag = r.Flag();
        point->SpareNumber1 = r.Int();
        point->Tag = r.Int();
        point->SpareNumber2 = r.Int();
        const bool noMarker = r.Flag();
        point->Label = r.Text();
        // The marker's opening line is checked here, and loadMarker reads the rest of the record.
        // A mismatch throws ReportedFailure directly, because the error has already been reported.
        if (!noMarker) {
            if (file.ReadLine().trimmed() != QStringLiteral("TMarker")) {
                reportLoadError(graph, QStringLiteral("TMarker"));
                throw ReportedFailure();
            }
            point->Marker = loadMarker(graph, series, file);
        }
        ++graph.LoadLine;
        expectClosingLine(graph, file, name);
        return point;
    } catch (const ELayerTextRead &) {
        reportLoadError(graph, name);
        throw ReportedFailure();
    }
}

// ---- Readers of the layer classes -----------------------------------------------------

TLayer *loadBaseLayer(TGraph &graph, TLayerTextFile &file, const QString &recordName)
{
    // The layer goes into the graph as soon as its line has been read. If the closing line then
    // runs past the end, the added layer is still returned. A failure before that frees it through
    // the unique_ptr and returns nullptr.
    auto layer = std::make_unique<TLayer>(&graph);
    TLayer *added = nullptr;
    try {
        ++graph.LoadLine;
        readLayerLine(*layer, file.ReadLine());
        added = layer.release();
        graph.AddLayer(added);
        ++graph.LoadLine;
        expectClosingLine(graph, file, recordName);
    } catch (const ELayerTextRead &) {
        reportLoadError(graph, QStringLiteral("TLayer"));
    }
    return added;
}

// A series named like the loaded one leaves the graph as a deleted series
// does; bubbles pinned to it lose their series.
void replaceSeriesNamed(TGraph &graph, const QString &name)
{
    // Names are compared without regard to case through toUpper. Only the first match is replaced,
    // because the function returns right after DeleteSeries.
    for (TLayer *layer : graph.Layers) {
        auto *series = dynamic_cast<TSeries *>(layer);
        if (!series || series->Name.toUpper() != name.toUpper())
            continue;
        // Info locations pinned to the series are unlinked before it is deleted, so none of them
        // points at it afterwards.
        if (graph.Info)
            for (TInfoEntry &entry : graph.Info->Locations)
                if (entry.Location && entry.Location->Series == series)
                    entry.Location->Series = nullptr;
        series->DeleteSeries();
        return;
    }
}

template <class Series>
Series *newSeries(TGraph &graph);

template <>
TSeries *newSeries<TSeries>(TGraph &graph)
{
    // These colour, style and empty-name values are placeholders; readLayerLine and the code after
    // it overwrite them from the record.
    return new TSeries(&graph, clBlack, ssLine, QString());
}

template <>
TFitSeries *newSeries<TFitSeries>(TGraph &graph)
{
    return new TFitSeries(&graph, clBlack, QString());
}

// A series record reads: a class-name line (read by the caller), the layer part (class name, layer
// line, class name), a shortcut line, a properties line, twelve flags, the points, and the class
// name again. The layer part repeats the series' own name because TLayer::SaveToText writes the
// dynamic type's name.
template <class Series>
TLayer *loadSeries(TGraph &graph, TLayerTextFile &file, const QString &className)
{
    std::unique_ptr<Series> owned(newSeries<Series>(graph));
    Series *series = owned.get();
    bool added = false;
    try {
        ++graph.LoadLine;
        // A mismatch here returns before the series is added, so the unique_ptr frees it.
        if (file.ReadLine().trimmed() != className) {
            reportLoadError(graph, className);
            return nullptr;
        }
        ++graph.LoadLine;
        readLayerLine(*series, file.ReadLine());
        // The old series is removed before the new one is added, so the search can never match the
        // series being loaded.
        if (graph.ReplaceOnLoad)
            replaceSeriesNamed(graph, series->Name);
        // From here on the graph holds the series. The flag lets the catch path still return it,
        // half-read, once it is in the graph.
        graph.AddLayer(owned.release());
        added = true;
        ++graph.LoadLine;
        expectClosingLine(graph, file, className);

        ++graph.LoadLine;
        TLayerLineReader shortcuts(file.ReadLine());
        const uint8_t info = shortcuts.Byte(), select = shortcuts.Byte(), remove = shortcuts.Byte();
        ++graph.LoadLine;
        TLayerLineReader props(file.ReadLine());
        const uint8_t markerStyle = props.Byte();
        const int32_t lineWidth = props.IntIn(1, GraphLimits::MaxLineWidth);
        const int32_t markerSize = props.IntIn(GraphLimits::MinMarkerSize, GraphLimits::MaxMarkerSize);
        const TColor markerFill = props.Int();
        const TColor markerPen = props.Int();
        const int32_t markerStep = props.IntIn(1, GraphLimits::MaxMarkerStep);
        const bool penFollowsColor = props.Flag();
        // Every value is taken into a local first, so a bad properties or flags line leaves the
        // series with its constructor defaults and none of these read values.
        const int32_t count = props.Int();
        const uint8_t style = props.Byte();
        const uint8_t lineStyle = props.Byte();
        const double barFactor = props.Real();
        const bool markersVisible = props.Flag();
        const QString valueName = props.Text();
        // A negative point count counts as a read failure, not as zero.
        if (count < 0)
            throw ELayerTextRead();
        ++graph.LoadLine;
        TLayerLineReader flags(file.ReadLine());
        // The twelve flags follow the order TSeries::SaveToText writes them. f[10] is "no legend
        // entry", not a property of the series.
        bool f[12];
        for (bool &flag : f)
            flag = flags.Flag();

        series->InfoShortcut = info;
        series->SelectShortcut = select;
        series->DeleteShortcut = remove;
        series->PenFollowsColor = penFollowsColor;
        series->MarkersVisible = markersVisible;
        series->SetStyle(style);
        series->LineStyle = lineStyle;
        series->GradientBars = f[0];
        series->PointsDeletable = f[1];
        series->PointsHideable = f[2];
        series->SeriesSelectable = f[3];
        series->PointsSelectable = f[4];
        series->CursorFeedback = f[5];
        series->MouseActions = f[6];
        series->MoveAllowed = f[7];
        series->SpareFlag = f[8];
        series->PointColors = f[9];
        const bool noLegend = f[10];
        series->InfoItemVisible = f[11];
        series->SetMarkerStyle(markerStyle);
        series->LineWidth = lineWidth;
        series->MarkerSize = markerSize;
        series->MarkerFillColor = markerFill;
        series->MarkerPenColor = markerPen;
        series->MarkerStep = markerStep;
        series->BarFactor = barFactor;
        series->ValueName = valueName;

        // Each point's opening line is checked here. On a mismatch the series is returned with the
        // points read so far, and the legend and closing line are skipped. A failure inside
        // loadPoint arrives as ReportedFailure and is caught below.
        for (int32_t k = 0; k < count; ++k) {
            ++graph.LoadLine;
            if (file.ReadLine().trimmed() != QStringLiteral("TGraphData")) {
                reportLoadError(graph, QStringLiteral("TGraphData"));
                return series;
            }
            series->AppendPoint(loadPoint(graph, series, file));
        }
        // An entry is made only when the record had one and the graph has a legend. With
        // ReplaceOnLoad, an existing entry with the same text is deleted first, so reloading does
        // not duplicate it.
        if (!noLegend && graph.Legend) {
            auto *entry = new TLineLegend(&graph);
            series->UpdateLegendEntry(entry);
            if (graph.ReplaceOnLoad) {
                const int32_t same = graph.Legend->IndexOfName(entry->Text);
                if (same >= 0)
                    graph.Legend->DeleteLegendEntry(same);
            }
            graph.Legend->AddEntry(entry);
        }
        ++graph.LoadLine;
        expectClosingLine(graph, file, className);
    } catch (const ELayerTextRead &) {
        reportLoadError(graph, className);
    } catch (const ReportedFailure &) {
    }
    // A series already in the graph is returned even after a failure, because the graph holds it.
    return added ? series : nullptr;
}

TLayer *loadPlainSeries(TGraph &graph, TLayerTextFile &file)
{
    return loadSeries<TSeries>(graph, file, QStringLiteral("TSeries"));
}

TLayer *loadFitSeries(TGraph &graph, TLayerTextFile &file)
{
    return loadSeries<TFitSeries>(graph, file, QStringLiteral("TFitSeries"));
}

// A matrix must fit in memory and in its file: at most 10^7 cells.
constexpr int64_t LargestMatrixCells = 10000000;

// Unlike a series, this record has no repeated name: the layer line, then a positive line (style,
// fill, pen, nx), a negative line (style, fill, pen, ny), nx lines of ny reals, nx*ny label lines,
// and the name. For nx=2, ny=3 that is two value lines of three reals and six label lines.
TLayer *loadMatrixSeries(TGraph &graph, TLayerTextFile &file)
{
    const QString name = QStringLiteral("TMatrixSeries");
    // The matrix starts at 1×1 and is resized only after both sizes pass the check.
    std::unique_ptr<TMatrixSeries> matrix = std::make_unique<TMatrixSeries>(&graph, 1, 1);
    try {
        ++graph.LoadLine;
        readLayerLine(*matrix, file.ReadLine());
        ++graph.LoadLine;
        TLayerLineReader positive(file.ReadLine());
        const uint8_t positiveStyle = positive.Byte();
        const TColor positiveFill = positive.Int();
        const TColor positivePen = positive.Int();
        const int32_t nx = positive.Int();
        ++graph.LoadLine;
        TLayerLineReader negative(file.ReadLine());
        const uint8_t negativeStyle = negative.Byte();
        const TColor negativeFill = negative.Int();
        const TColor negativePen = negative.Int();
        const int32_t ny = negative.Int();
        if (nx < 1 || ny < 1 || int64_t(nx) * ny > LargestMatrixCells)
            throw ELayerTextRead();
        matrix->Resize(nx, ny);
        // LoadLine is advanced once for the whole value and label block, so an error anywhere in
        // it reports the block's first line.
        ++graph.LoadLine;
        for (int32_t i = 1; i <= nx; ++i) {
            TLayerLineReader values(file.ReadLine());
            for (int32_t j = 1; j <= ny; ++j)
                matrix->Values.SetValue(i, j, values.Real());
        }
        for (int32_t i = 1; i <= nx; ++i)
            for (int32_t j = 1; j <= ny; ++j)
                matrix->CellLabels->Put(i, j, file.ReadLine().trimmed());
        // The closing line is read before any marker field is set. A mismatch is only reported,
        // and the matrix is still added.
        const QString closing = file.ReadLine().trimmed();
        matrix->PositiveMarker->FillColor = positiveFill;
        matrix->PositiveMarker->PenColor = positivePen;
        matrix->NegativeMarker->FillColor = negativeFill;
        matrix->NegativeMarker->PenColor = negativePen;
        matrix->SetMarkerStyle(positiveStyle);
        matrix->SetMarkerStyle(negativeStyle);
        if (closing != name)
            reportLoadError(graph, name);
        // The matrix joins the graph only after every line has been read. On any throw before
        // this, the unique_ptr frees it and nullptr is returned.
        TMatrixSeries *added = matrix.release();
        graph.AddLayer(added);
        return added;
    } catch (const ELayerTextRead &) {
        reportLoadError(graph, name);
    }
    return nullptr;
}

} // namespace

// ---- Writers -----------------------------------------------------------------------------

QString LayerClassName(const TLayer &layer)
{
    // typeid gives the dynamic type, so a TSeries reached through a TLayer reference still yields
    // "TSeries", the name FindClassByName matches.
    const char *mangled = typeid(layer).name();
    int status = 0;
    char *demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // If demangling fails, the raw type name is used. free on a null pointer does nothing.
    QString name = QString::fromLatin1(status == 0 && demangled ? demangled : mangled);
    std::free(demangled);
    return name;
}

void TLayer::SaveToText(TLayerTextFile &file)
{
    // From TSeries::SaveToText this writes the series' class name, not "TLayer", which is why
    // loadSeries expects that name twice.
    const QString name = LayerClassName(*this);
    file.WriteLine(name);
    file.WriteLine(layerLine(*this));
    file.WriteLine(name);
}

void TSeries::SaveToText(TLayerTextFile &file)
{
    const QString name = LayerClassName(*this);
    file.WriteLine(name);
    TLayer::SaveToText(file);
    // The trailing blank does not matter to the reader, which skips blanks.
    file.WriteLine(TLayerLineWriter().Int(InfoShortcut).Int(SelectShortcut).Int(DeleteShortcut).EndBlank().Line());
    file.WriteLine(TLayerLineWriter()
                       .Int(MarkerStyle)
                       .Int(LineWidth)
                       .Int(MarkerSize)
                       .Int(MarkerFillColor)
                       .Int(MarkerPenColor)
                       .Int(MarkerStep)
                       .Flag(PenFollowsColor)
                       .Int(int64_t(Points.size()))
                       .Int(Style)
                       .Int(LineStyle)
                       .Real(BarFactor)
                       .Flag(MarkersVisible)
                       .Text(ValueName)
                       .Line());
    file.WriteLine(TLayerLineWriter()
                       .Flag(GradientBars)
                       .Flag(PointsDeletable)
                       .Flag(PointsHideable)
                       .Flag(SeriesSelectable)
                       .Flag(PointsSelectable)
                       .Flag(CursorFeedback)
                       .Flag(MouseActions)
                       .Flag(MoveAllowed)
                       .Flag(SpareFlag)
                       .Flag(PointColors)
                       .Flag(LegendEntry == nullptr)
                       .Flag(InfoItemVisible)
                       .Line());
    for (const auto &point : Points)
        savePoint(*point, file);
    file.WriteLine(name);
}

void TMatrixSeries::SaveToText(TLayerTextFile &file)
{
    // A fixed name is used, and TLayer::SaveToText is not called, so there are no inner name
    // lines; loadMatrixSeries expects exactly this layout.
    const QString name = QStringLiteral("TMatrixSeries");
    file.WriteLine(name);
    file.WriteLine(layerLine(*this));
    // nx is the column count and is used as the first index of GetValue, one value line per
    // column.
    const int32_t nx = Values.ColCount(), ny = Values.RowCount();
    file.WriteLine(TLayerLineWriter()
                       .Int(PositiveMarker->Style)
                       .Int(PositiveMarker->EffectiveFillColor())
                       .Int(PositiveMarker->PenColor)
                       .Int(nx)
                       .Line());
    file.WriteLine(TLayerLineWriter()
                       .Int(NegativeMarker->Style)
                       .Int(NegativeMarker->EffectiveFillColor())
                       .Int(NegativeMarker->PenColor)
                       .Int(ny)
                       .Line());
    for (int32_t i = 1; i <= nx; ++i) {
        TLayerLineWriter values;
        for (int32_t j = 1; j <= ny; ++j)
            values.Real(Values.GetValue(i, j));
        file.WriteLine(values.Line());
    }
    for (int32_t i = 1; i <= nx; ++i)
        for (int32_t j = 1; j <= ny; ++j)
            file.WriteLine(CellLabels->Get(i, j));
    file.WriteLine(name);
}

void SaveLayersToText(TGraph &graph, TLayerTextFile &file)
{
    // The layer count comes first; TGraph::LoadFromText reads it to know how many records follow.
    file.WriteLine(QString::number(graph.LayerCount()));
    for (TLayer *layer : graph.Layers)
        layer->SaveToText(file);
}

// ---- Readers -----------------------------------------------------------------------------

TLayerLoader FindClassByName(const QString &name)
{
    // Names match exactly, with case.
    if (name == QStringLiteral("TSeries"))
        return loadPlainSeries;
    if (name == QStringLiteral("TFitSeries"))
        return loadFitSeries;
    if (name == QStringLiteral("TMatrixSeries"))
        return loadMatrixSeries;
    // The fallback reads an unknown record as a plain layer (name, layer line, name), so loading
    // can go on with the records after it.
    MessageDlg(QStringLiteral("Invalid Class Name"), mtError, TMsgDlgButtons{mbOK});
    // The record closes with its own name, whatever class reads it.
    return [name](TGraph &graph, TLayerTextFile &file) { return loadBaseLayer(graph, file, name); };
}

void TGraph::LoadFromText(TLayerTextFile &file)
{
    LoadErrorPrefix = ownerPrefix(*this) + QStringLiteral("Object %s can not load self from line: %d");
    LoadLine = 1;
    int32_t count = 0;
    try {
        TLayerLineReader first(file.ReadLine());
        count = first.Int();
    } catch (const ELayerTextRead &) {
        reportLoadError(*this, QStringLiteral("TGraph"));
        return;
    }
    // Each loader catches and reports its own errors, so a damaged record does not stop this loop.
    // The next record is read from wherever the damaged one stopped. A negative count reads no
    // records.
    for (int32_t k = 0; k < count; ++k) {
        if (file.Eof()) {
            // One message for a file that ends early.
            if (!file.HitEnd())
                reportLoadError(*this, QStringLiteral("TLayer"));
            return;
        }
        const QString name = file.ReadLine().trimmed();
        FindClassByName(name)(*this, file);
    }
}
