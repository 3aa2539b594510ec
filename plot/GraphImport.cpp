// GraphImport: TfmGraphImport, the dialog in which the points of a new or an edited series are typed, pasted or loaded.
#include "plot/GraphImport.h"

#include "ui_GraphImport.h"
#include "ui_GraphMarkerStyles.h"

#include "graph/Graph.h"
#include "graph/GraphAxes.h"
#include "graph/GraphLegends.h"
#include "graph/GraphSeries.h"
#include "plot/GraphDataFile.h"
#include "plot/GraphFields.h"
#include "plot/GraphImportFields.h"
#include "plot/GraphMarkerStyles.h"
#include "platform/CommonDialogs.h"
#include "platform/HandlerEdge.h"
#include "platform/MessageDlg.h"
#include "platform/RunModal.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QToolBar>

#include <array>

namespace {

// Entry i of the style list stands for the series style at i.
constexpr std::array<uint8_t, 6> ImportStyles = {ssPoints, ssLine, ssLineAndPoint, ssArea, ssBar, ssZOrderBar};

// A clipboard without mime data counts as holding no text.
bool ClipboardHasText()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    return data && data->hasText();
}

} // namespace

// Returns -1 for a style outside the six entries; setCurrentIndex(-1) then leaves no selection,
// which OkClick reads as "keep the style".
int ImportStyleIndex(uint8_t style)
{
    for (size_t i = 0; i < ImportStyles.size(); ++i)
        if (ImportStyles[i] == style)
            return int(i);
    return -1;
}

uint8_t ImportStyleOfIndex(int index)
{
    // at() throws std::out_of_range for an index outside 0 to 5.
    return ImportStyles.at(size_t(index));
}

TfmGraphImport::TfmGraphImport(QWidget *parent) : QDialog(parent), ui_(std::make_unique<Ui::TfmGraphImport>())
{
    ui_->setupUi(this);
    auto &c = *ui_;
    c.sgMain->setColumnCount(2);
    c.sgMain->setRowCount(GridRows);
    // The two columns share the grid's width, both always in sight.
    c.sgMain->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The minimum width holds two numbers as wide as "-0.000000E+000", one per column.
    c.sgMain->setMinimumWidth(c.sgMain->fontMetrics().horizontalAdvance(QStringLiteral("-0.000000E+000")) * 2);
    c.sgMain->horizontalHeader()->hide();
    c.sgMain->verticalHeader()->hide();
    c.sgMain->verticalHeader()->setSectionsMovable(true);
    c.sgMain->setSelectionMode(QAbstractItemView::ContiguousSelection);
    c.sgMain->setTabKeyNavigation(true);
    // The menus must come first: toolBar_ is created there and is used in the event-filter loop
    // below.
    BuildMenus();
    c.sgMain->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in viewport coordinates and is mapped to global ones for popup().
    connect(c.sgMain, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { popupClip_->popup(ui_->sgMain->viewport()->mapToGlobal(pos)); });
    connect(c.edSeriesName, &QLineEdit::textChanged, this, Guarded([this](const QString &name) { NameChanged(name); }));
    // The chosen colour stays in color_ until OkClick writes it to the series.
    connect(c.btSeriesColor, &QPushButton::clicked, this, Guarded([this] {
                TColorDialog dialog;
                dialog.Color = color_;
                if (dialog.Execute(this))
                    color_ = dialog.Color;
            }));
    connect(c.btSeriesMarkers, &QPushButton::clicked, this, Guarded([this] { SymbolsClick(); }));
    // The dialog closes with mrOk even when OkClick read no point; Execute then drops a new
    // series, while an edited one stays empty.
    connect(c.BitBtn1, &QPushButton::clicked, this, Guarded([this] {
                OkClick();
                done(mrOk);
            }));
    connect(c.BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // Mouse moves over any of these widgets reach eventFilter, which enables the toolbar paste
    // buttons by the clipboard's contents.
    for (QWidget *w : {static_cast<QWidget *>(this), static_cast<QWidget *>(c.sgMain->viewport()),
                       static_cast<QWidget *>(c.GroupBox1), static_cast<QWidget *>(toolBar_),
                       static_cast<QWidget *>(c.BitBtn1), static_cast<QWidget *>(c.BitBtn2)}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
}

TfmGraphImport::~TfmGraphImport() = default;

void TfmGraphImport::BuildMenus()
{
    // Each action is parented to the dialog, so Action() finds it by object name. A null command
    // leaves it unconnected, as with Exit.
    auto action = [this](const QString &name, const QString &text, void (TfmGraphImport::*command)()) {
        auto *a = new QAction(text, this);
        a->setObjectName(name);
        if (command)
            connect(a, &QAction::triggered, this, Guarded([this, command] { (this->*command)(); }));
        return a;
    };
    menuBar_ = new QMenuBar(this);
    // The layout hands back the placeholder's item, which is ours to free.
    delete ui_->mainLayout->replaceWidget(ui_->MenuPlace, menuBar_);
    delete ui_->MenuPlace;
    // Cleared so no pointer to the deleted placeholder is left in the controls.
    ui_->MenuPlace = nullptr;

    QMenu *file = menuBar_->addMenu(QStringLiteral("&File"));
    file->addAction(action(QStringLiteral("miOpen"), QStringLiteral("Open"), &TfmGraphImport::LoadAsciiFile));
    file->addSeparator();
    file->addAction(action(QStringLiteral("miExit"), QStringLiteral("E&xit"), nullptr));
    pasteMenu_ = menuBar_->addMenu(QStringLiteral("&Paste"));
    pasteMenu_->setObjectName(QStringLiteral("Paste2"));
    pasteMenu_->addAction(action(QStringLiteral("miAsIs"), QStringLiteral("&As Is"), &TfmGraphImport::PasteAsIs));
    pasteMenu_->addAction(
        action(QStringLiteral("miUseFielssName"), QStringLiteral("&Use Fields Name"), &TfmGraphImport::PasteByFieldName));
    // The paste menu's commands are enabled by the clipboard each time the menu opens.
    connect(pasteMenu_, &QMenu::aboutToShow, this, [this] { UpdatePasteCommands(); });
    QMenu *tools = menuBar_->addMenu(QStringLiteral("&Tools"));
    tools->addAction(action(QStringLiteral("miInsertRow"), QStringLiteral("&Insert Row"), &TfmGraphImport::InsertRow));
    tools->addAction(action(QStringLiteral("miDelRow"), QStringLiteral("&Delete Row"), &TfmGraphImport::DeleteRow));
    tools->addSeparator();
    tools->addAction(action(QStringLiteral("miEraseCol"), QStringLiteral("Erase &Column"), &TfmGraphImport::EraseColumn));
    tools->addAction(action(QStringLiteral("miEraseAll"), QStringLiteral("&Erase All"), &TfmGraphImport::EraseAll));

    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName(QStringLiteral("ToolBar1"));
    ui_->mainLayout->insertWidget(1, toolBar_);
    QAction *paste = action(QStringLiteral("tbPaste"), QStringLiteral("Paste"), &TfmGraphImport::PasteAsIs);
    paste->setToolTip(QStringLiteral("Paste from Clipboard"));
    QAction *byField =
        action(QStringLiteral("tbPastebyField"), QStringLiteral("Paste by Fields"), &TfmGraphImport::PasteByFieldName);
    byField->setToolTip(QStringLiteral("Paste from Clipboard by Fields"));
    QAction *load = action(QStringLiteral("tbAnimatedZoom"), QStringLiteral("Load"), &TfmGraphImport::LoadAsciiFile);
    load->setToolTip(QStringLiteral("Load from ASCII file"));
    toolBar_->addAction(paste);
    toolBar_->addAction(byField);
    toolBar_->addSeparator();
    toolBar_->addAction(load);

    popupClip_ = new QMenu(this);
    popupClip_->setObjectName(QStringLiteral("PopupClip"));
    popupClip_->addAction(action(QStringLiteral("miPaste"), QStringLiteral("&Paste"), &TfmGraphImport::PasteAsIs));
    popupClip_->addAction(action(QStringLiteral("miPastebyFieldName"), QStringLiteral("Paste by &Field Name"),
                                 &TfmGraphImport::PasteByFieldName));
    popupClip_->addSeparator();
    popupClip_->addAction(action(QStringLiteral("miAddRow"), QStringLiteral("Insert &Row"), &TfmGraphImport::InsertRow));
    popupClip_->addAction(action(QStringLiteral("miDeleteRow"), QStringLiteral("D&elete Row"), &TfmGraphImport::DeleteRow));
    popupClip_->addSeparator();
    popupClip_->addAction(action(QStringLiteral("miClearAll"), QStringLiteral("Erase &All"), &TfmGraphImport::EraseAll));
    popupClip_->addAction(
        action(QStringLiteral("miClearColumn"), QStringLiteral("Erase &Column"), &TfmGraphImport::EraseColumn));
}

QAction *TfmGraphImport::Action(const QString &objectName) const
{
    return findChild<QAction *>(objectName);
}

bool TfmGraphImport::Execute(TGraph &graph, TSeries *series)
{
    auto &c = *ui_;
    graph_ = &graph;
    series_ = series;
    const QString xName = graph.XAxis->Name;
    const QString yName = graph.YAxis->Name;
    // The axis names head the point columns, with "X" and "Y" when an axis has no name.
    c.edP2->setText(xName.isEmpty() ? QStringLiteral("X") : xName);
    c.edP3->setText(yName.isEmpty() ? QStringLiteral("Y") : yName);
    // created owns a new series until AddLayer takes it; on Cancel or with no points it is freed
    // when Execute returns.
    std::unique_ptr<TSeries> created;
    if (series) {
        setWindowTitle(QStringLiteral("Edit Series - [ ") + series->Name + QStringLiteral(" ]"));
        newSeries_ = false;
    } else {
        newSeries_ = true;
        // Every colour taken: the colour a new series of the graph gets.
        created = std::make_unique<TSeries>(&graph, graph.NewSeriesColor(), ssLineAndPoint, QStringLiteral("New Series"));
        series_ = created.get();
        setWindowTitle(QStringLiteral("Add Series - [ New Series ]"));
        series_->SetLineWidth(1);
    }
    c.cbShowInLegend->hide();
    color_ = series_->GetColor();
    c.cbSeriesStyle->setCurrentIndex(ImportStyleIndex(series_->Style));
    c.cbSeriesLineStyle->setCurrentIndex(series_->LineStyle < 6 ? series_->LineStyle : -1);
    c.edSeriesName->setText(series_->Name);
    c.udLineWidth->setValue(series_->OutputLineWidth());
    // At most GridRows points are shown, with 7 significant digits. OkClick rebuilds an edited
    // series from this text, so only what the grid holds comes back.
    for (int row = 0; row < int(series_->Points.size()) && row < GridRows; ++row) {
        const TGraphData &point = *series_->Points[size_t(row)];
        SetCell(0, row, QString::number(point.X, 'g', 7));
        SetCell(1, row, QString::number(point.Y, 'g', 7));
    }
    const bool ok = RunModal(*this) == mrOk;
    if (ok && newSeries_ && !series_->Points.empty()) {
        graph.AddLayer(created.release());
    }
    // The slots that use series_ run only during the modal run, so it is cleared afterwards.
    series_ = nullptr;
    return ok;
}

void TfmGraphImport::OkClick()
{
    auto &c = *ui_;
    TSeries &series = *series_;
    // Points are read from row 0 down and stop at the first row where either cell is not a number,
    // so rows after a blank row are ignored.
    series.Clear();
    series.SetVisible(true);
    for (int row = 0; row < GridRows; ++row) {
        double x = 0, y = 0;
        if (!ImportNumber(Cell(0, row), x) || !ImportNumber(Cell(1, row), y))
            break;
        series.AddPoint(32768, QString(), x, y);
    }
    // A new series without points is dropped by Execute; an edited one
    // stays in its graph, empty. Either way the user learns why (a header
    // line in the first row stops the reading at once).
    if (series.Points.empty()) {
        MessageDlg(QStringLiteral("No point was read: the first row does not hold two numbers"), mtInformation,
                   {mbOK});
        return;
    }
    series.SetColor(color_);
    // An edited series whose style has no entry keeps it.
    if (c.cbSeriesStyle->currentIndex() >= 0)
        series.SetStyle(ImportStyleOfIndex(c.cbSeriesStyle->currentIndex()));
    // Entries 0 to 5 are the line styles; -1 keeps the series' own.
    if (c.cbSeriesLineStyle->currentIndex() >= 0)
        series.SetLineStyle(uint8_t(c.cbSeriesLineStyle->currentIndex()));
    series.Name = c.edSeriesName->text();
    // A new series gets a new legend entry, added to the graph's legend. An edited one refreshes
    // its existing entry, if it has one.
    TLineLegend *entry = newSeries_ ? new TLineLegend(graph_) : series.LegendEntry;
    if (entry) {
        series.UpdateLegendEntry(entry);
        if (newSeries_)
            graph_->Legend->AddEntry(entry);
    }
    series.SetLineWidth(c.udLineWidth->value());
}

void TfmGraphImport::SymbolsClick()
{
    TfmMarkerStyle dialog(this);
    dialog.Execute(*series_, nullptr);
    // The marker style becomes the row selected in the dialog's Markers list as it closes; -1
    // leaves the style unchanged.
    const int entry = dialog.Controls()->Markers->currentRow();
    if (entry >= 0)
        series_->SetMarkerStyle(uint8_t(entry));
}

void TfmGraphImport::NameChanged(const QString &name)
{
    const QString caption = windowTitle();
    const qsizetype bracket = caption.indexOf(QLatin1Char('['));
    // Only the text from the '[' on is replaced: "Edit Series - [ A ]" with the name B becomes
    // "Edit Series - [ B ]".
    setWindowTitle((bracket < 0 ? caption : caption.left(bracket)) + QStringLiteral("[ ") + name + QStringLiteral(" ]"));
}

QString TfmGraphImport::Cell(int column, int row) const
{
    const QTableWidgetItem *item = ui_->sgMain->item(row, column);
    return item ? item->text() : QString();
}

void TfmGraphImport::SetCell(int column, int row, const QString &text)
{
    // Fields beyond the grid's two columns and thousand rows are dropped.
    if (column < 0 || column > 1 || row < 0 || row >= GridRows)
        return;
    QTableWidgetItem *item = ui_->sgMain->item(row, column);
    // Cells never written have no item, so the first write creates one.
    if (!item)
        ui_->sgMain->setItem(row, column, new QTableWidgetItem(text));
    else
        item->setText(text);
}

void TfmGraphImport::PasteAsIs()
{
    if (!ClipboardHasText()) {
        MessageDlg(QStringLiteral("There is no data on the Clipboard"), mtInformation, {mbOK});
        return;
    }
    const QStringList lines = ImportLines(QApplication::clipboard()->text());
    // Pasting starts at the current cell. Each line fills at most the columns up to the second,
    // and an empty field leaves its cell unchanged but still uses up a column. From column 1, only
    // the first field of each line is used.
    const int column0 = std::max(0, ui_->sgMain->currentColumn());
    const int row0 = std::max(0, ui_->sgMain->currentRow());
    for (qsizetype j = 0; j < lines.size() && row0 + j < GridRows; ++j) {
        QString line = lines[j];
        for (int n = 0; !line.isEmpty() && column0 + n < 2; ++n) {
            const QString field = NextField(line);
            if (!field.isEmpty())
                SetCell(column0 + n, row0 + int(j), field);
        }
    }
}

void TfmGraphImport::PasteByFieldName()
{
    const QStringList lines = ImportLines(QApplication::clipboard()->text());
    if (lines.isEmpty()) {
        MessageDlg(QStringLiteral("Clipboard not contents text information"), mtWarning, {mbOK});
        return;
    }
    // The header's own delimiter borrows the first place of the set.
    QString &delimiters = ImportDelimiters();
    const QString &header = lines.first();
    if (header.contains(QLatin1Char('\t')))
        delimiters[0] = QLatin1Char('\t');
    else if (header.contains(QLatin1Char(',')))
        delimiters[0] = QLatin1Char(',');
    else if (header.contains(QLatin1Char(' ')))
        delimiters[0] = QLatin1Char(' ');
    QStringList names;
    QString rest = header;
    while (!rest.isEmpty()) {
        const QString field = NextField(rest);
        if (!field.isEmpty())
            names << field;
    }
    delimiters[0] = QLatin1Char(' ');

    TfmFields fields(this);
    fields.Setup({QStringLiteral("X"), QStringLiteral("Y")}, names);
    if (RunModal(fields) != mrOk)
        return;
    // LinkOf gives the header field linked to X and to Y. The data starts at lines[1], placed from
    // the current row down, and SetCell drops rows past the grid.
    const int d = fields.LinkOf(0);
    const int e = fields.LinkOf(1);
    const int row0 = std::max(0, ui_->sgMain->currentRow());
    for (qsizetype c = 1; c < lines.size(); ++c) {
        QString line = lines[c];
        const int row = row0 + int(c) - 1;
        for (int j = 0; !line.isEmpty(); ++j) {
            const QString field = NextField(line);
            if (j == d)
                SetCell(0, row, field);
            if (j == e)
                SetCell(1, row, field);
        }
    }
}

void TfmGraphImport::LoadAsciiFile()
{
    TextFileHead::Head head;
    if (!AskAsciiDataFile(this, GridRows, head))
        return;
    const QStringList &lines = head.lines;
    TfmFileData data(this);
    data.setWindowTitle(QStringLiteral("Show data"));
    data.SetLines(head);
    // Both OK and ApplyDelimiters must succeed before any cell changes.
    if (RunModal(data) != mrOk || !data.ApplyDelimiters())
        return;
    const int xColumn = data.XColumn();
    const int yColumn = data.YColumn();
    // At most GridRows lines are taken; each fills X and Y from its chosen fields.
    for (qsizetype r = 0; r < lines.size() && r < GridRows; ++r) {
        SetCell(0, int(r), NthField(lines[r], xColumn));
        SetCell(1, int(r), NthField(lines[r], yColumn));
    }
}

void TfmGraphImport::InsertRow()
{
    const int current = ui_->sgMain->currentRow();
    if (current < 0)
        return;
    // The last row's text falls off the grid's end.
    for (int row = GridRows - 1; row > current; --row)
        for (int column = 0; column < 2; ++column)
            SetCell(column, row, Cell(column, row - 1));
    SetCell(0, current, QString());
    SetCell(1, current, QString());
}

void TfmGraphImport::DeleteRow()
{
    const int current = ui_->sgMain->currentRow();
    if (current < 0)
        return;
    // Copying runs from the top down for the same reason, and the freed last row is cleared.
    for (int row = current; row < GridRows - 1; ++row)
        for (int column = 0; column < 2; ++column)
            SetCell(column, row, Cell(column, row + 1));
    SetCell(0, GridRows - 1, QString());
    SetCell(1, GridRows - 1, QString());
}

void TfmGraphImport::EraseAll()
{
    for (int row = 0; row < GridRows - 1; ++row)
        for (int column = 0; column < 2; ++column)
            SetCell(column, row, QString());
}

void TfmGraphImport::EraseColumn()
{
    // With no current cell the column is -1 and SetCell ignores every write.
    const int column = ui_->sgMain->currentColumn();
    for (int row = 0; row < GridRows - 1; ++row)
        SetCell(column, row, QString());
}

void TfmGraphImport::UpdatePasteCommands()
{
    const bool text = ClipboardHasText();
    // All four paste actions, menu and toolbar alike, follow the clipboard.
    for (const char *name : {"tbPaste", "tbPastebyField", "miAsIs", "miUseFielssName"})
        if (QAction *a = Action(QLatin1String(name)))
            a->setEnabled(text);
}

bool TfmGraphImport::eventFilter(QObject *watched, QEvent *event)
{
    // Only the two toolbar actions follow the clipboard here; the menu's follow it through
    // aboutToShow. The base result is returned, so no event is consumed here.
    if (event->type() == QEvent::MouseMove) {
        const bool text = ClipboardHasText();
        Action(QStringLiteral("tbPaste"))->setEnabled(text);
        Action(QStringLiteral("tbPastebyField"))->setEnabled(text);
    }
    return QDialog::eventFilter(watched, event);
}
