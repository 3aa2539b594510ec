// GraphExport: TfmExports, the dialog that writes one series' points as text lines to a file or the clipboard.
#include "plot/GraphExport.h"

#include "ui_GraphExport.h"

#include "graph/Graph.h"
#include "graph/GraphAxes.h"
#include "graph/GraphClasses.h"
#include "graph/GraphFloatText.h"
#include "graph/GraphSeries.h"
#include "plot/Plot.h"
#include "platform/ClickControls.h"
#include "platform/FailedSave.h"
#include "platform/FileDialogs.h"
#include "platform/HandlerEdge.h"
#include "platform/MessageDlg.h"
#include "platform/RunModal.h"
#include "platform/SafeFile.h"
#include "platform/Text.h"

#include <QApplication>
#include <QClipboard>

namespace {

// Entries of the delimiter group.
constexpr int TabDelimiter = 2;
// The fifth entry, "User define", takes its character from ExportUserDelimiter instead of a fixed
// one.
constexpr int UserDelimiter = 4;

// The run-time library's float text: the shortest general form of up to 15
// significant digits.
QString FloatText(double value)
{
    // Every point's X and Y goes through here, so the preview, the clipboard and the file all
    // share one number format.
    return QString::fromStdString(GraphFloatText::General(value, 15, 0));
}

} // namespace

QChar &ExportUserDelimiter()
{
    // A function-local static, made on first use and kept for the whole run. It is returned by
    // reference so UserDefineDone can assign through the call.
    static QChar delimiter = QLatin1Char(' ');
    return delimiter;
}

TfmExports::TfmExports(QWidget *parent) : QDialog(parent), ui_(std::make_unique<Ui::TfmExports>())
{
    ui_->setupUi(this);
    // Fixed to the larger of the designed size and the layout's hint. The dialog cannot be
    // resized, yet it never clips its controls.
    setFixedSize(size().expandedTo(sizeHint()));
    auto &c = *ui_;
    c.rgDelimiters->setItems({QStringLiteral("Space"), QStringLiteral("Comma"), QStringLiteral("Tab"),
                              QStringLiteral("Slash"), QStringLiteral("User define")});
    c.rgDelimiters->setColumns(2);
    // Tab is the starting delimiter. Delimiter() also falls back to tab for any index it does not
    // list.
    c.rgDelimiters->setItemIndex(TabDelimiter);
    // Each option that changes the output rebuilds the preview, so the preview always matches what
    // the copy buttons copy. The two column fields do this only when editing finishes.
    connect(c.clSeries, &QListWidget::itemClicked, this, Guarded([this] { BuildExportLines(); }));
    for (TCheckBox *box : {c.chName, c.chTitle, c.chXAxis, c.chYAxis, c.chFoot})
        connect(box, &TCheckBox::Click, this, Guarded([this] { BuildExportLines(); }));
    for (QLineEdit *edit : {c.edXColumn, c.edYColumn})
        connect(edit, &QLineEdit::editingFinished, this, Guarded([this] { BuildExportLines(); }));
    connect(c.rgDelimiters, &TRadioGroup::Click, this, Guarded([this] { DelimitersClick(); }));
    connect(c.edUserDefine, &QLineEdit::editingFinished, this, Guarded([this] { UserDefineDone(); }));
    connect(c.bbCopyToClipBoard, &QPushButton::clicked, this, Guarded([this] { CopyToClipboard(); }));
    connect(c.bbCopyToFile, &QPushButton::clicked, this, Guarded([this] { CopyToFile(); }));
    connect(c.bbClose, &QPushButton::clicked, this, &QDialog::reject);
}

TfmExports::~TfmExports() = default;

void TfmExports::Execute(TPlot &plot)
{
    // Kept for BuildExportLines, which reads the graph's title, axes and foot. It stays null
    // before the first Execute, and BuildExportLines does nothing until then.
    plot_ = &plot;
    TGraph &graph = *plot.Graph();
    ui_->clSeries->clear();
    // Walked from the top layer down, so the last layer is listed first. Layers that are not
    // series are skipped.
    for (int32_t i = graph.LayerCount() - 1; i >= 0; --i) {
        if (auto *series = dynamic_cast<TSeries *>(graph.GetLayer(i))) {
            auto *item = new QListWidgetItem(series->Name, ui_->clSeries);
            // The series pointer rides in the item's data as a plain pointer; SelectedSeries casts
            // it back. The item does not own the series.
            item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void *>(series)));
        }
    }
    RunModal(*this);
}

void TfmExports::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ui_->clSeries->setFocus();
    if (ui_->clSeries->count() > 0) {
        // Selecting the first row lets a preview appear as soon as the dialog opens. An empty list
        // leaves the preview as it was.
        ui_->clSeries->setCurrentRow(0);
        RunHandler([this] { BuildExportLines(); });
    }
}

TSeries *TfmExports::SelectedSeries() const
{
    const QListWidgetItem *item = ui_->clSeries->currentItem();
    // The current item can remain after its selection is cleared, so both are checked. Without a
    // selection there is no preview.
    if (!item || !item->isSelected())
        return nullptr;
    return static_cast<TSeries *>(item->data(Qt::UserRole).value<void *>());
}

QChar TfmExports::Delimiter() const
{
    switch (ui_->rgDelimiters->ItemIndex()) {
    case 0: return QLatin1Char(' ');
    case 1: return QLatin1Char(',');
    case 3: return QLatin1Char('/');
    case UserDelimiter: return ExportUserDelimiter();
    // Index 2 (tab) and any index not listed above give a tab.
    default: return QLatin1Char('\t');
    }
}

void TfmExports::BuildExportLines()
{
    TSeries *series = SelectedSeries();
    if (!series || !plot_)
        return;
    auto &c = *ui_;
    TGraph &graph = *plot_->Graph();
    QStringList lines;
    // Replaces the preview with the lines gathered so far. It is also called on the column error
    // path, so the name and title lines built before the check still show.
    auto show = [&c, &lines] {
        c.Memo1->clear();
        c.Memo1->addItems(lines);
    };
    if (c.chName->isChecked())
        lines << series->Name;
    if (c.chTitle->isChecked())
        lines << graph.Title->Lines;

    const QString d = Delimiter();
    const QString xColumn = c.edXColumn->text();
    const QString yColumn = c.edYColumn->text();
    // Only the exact texts "1"/"2" or "2"/"1" count. " 1" or "01" match neither, and then no point
    // lines are written.
    const bool xFirst = xColumn == QLatin1String("1") && yColumn == QLatin1String("2");
    const bool yFirst = xColumn == QLatin1String("2") && yColumn == QLatin1String("1");
    const QString xName = graph.XAxis->Name;
    const QString yName = graph.YAxis->Name;
    // A bad column pair is reported only when both axis names are ticked. With one name or none
    // ticked, the point lines are simply left out.
    if (c.chXAxis->isChecked() && c.chYAxis->isChecked()) {
        if (xFirst) {
            lines << xName + d + yName;
        } else if (yFirst) {
            lines << yName + d + xName;
        } else {
            show();
            MessageDlg(QStringLiteral("X Column, Y Column must be in range[1..2] and X Colunm not equal Y Column"),
                       mtError, {mbOK});
            c.edXColumn->setFocus();
            return;
        }
    } else if (c.chXAxis->isChecked()) {
        lines << xName;
    } else if (c.chYAxis->isChecked()) {
        lines << yName;
    }

    // One line per point, in the chosen column order. For example, X 1.5 and Y 2 with a comma and
    // columns 2/1 give "2,1.5".
    if (xFirst || yFirst) {
        for (const auto &point : series->Points) {
            const QString x = FloatText(point->X);
            const QString y = FloatText(point->Y);
            lines << (xFirst ? x + d + y : y + d + x);
        }
    }
    if (c.chFoot->isChecked())
        lines << graph.Foot->Lines;
    show();
}

QStringList TfmExports::PreviewLines() const
{
    QStringList lines;
    // The copies read the preview widget rather than the series, so they take exactly what is
    // shown, including a partial preview left by a column error.
    for (int i = 0; i < ui_->Memo1->count(); ++i)
        lines << ui_->Memo1->item(i)->text();
    return lines;
}

void TfmExports::DelimitersClick()
{
    auto &c = *ui_;
    // Choosing User define only opens the field for typing. The preview is rebuilt later, in
    // UserDefineDone, once a character is given.
    if (c.rgDelimiters->ItemIndex() == UserDelimiter) {
        c.edUserDefine->clear();
        c.edUserDefine->setEnabled(true);
        c.edUserDefine->setFocus();
        return;
    }
    // The placeholder text does not touch the stored user delimiter, which keeps its last
    // character.
    c.edUserDefine->setText(QStringLiteral("(none)"));
    c.edUserDefine->setEnabled(false);
    BuildExportLines();
}

void TfmExports::UserDefineDone()
{
    auto &c = *ui_;
    // Leaving the field after a fall-back disabled it: nothing more to do.
    if (!c.edUserDefine->isEnabled())
        return;
    if (!c.edUserDefine->text().isEmpty()) {
        // Only the first character is kept: typing ";;" or "ab" gives ';' or 'a'.
        ExportUserDelimiter() = c.edUserDefine->text().at(0);
    } else {
        // The group's click handler takes it from there.
        c.rgDelimiters->setItemIndex(TabDelimiter);
        return;
    }
    BuildExportLines();
}

void TfmExports::CopyToClipboard()
{
    QClipboard *clipboard = QApplication::clipboard();
    if (ui_->cbClearClipBoard->isChecked())
        clipboard->clear();
    const QStringList lines = PreviewLines();
    // Lines are joined with CR LF. An empty preview puts an empty string on the clipboard.
    clipboard->setText(lines.isEmpty() ? QString() : Text::joinLinesCrLf(lines));
}

void TfmExports::CopyToFile()
{
    TSaveDialog dialog;
    dialog.Title = QStringLiteral("Save to file");
    dialog.Filter = QStringLiteral("TEXT files (*.*)|*.*");
    dialog.Options = {ofOverwritePrompt, ofPathMustExist, ofHideReadOnly, ofEnableSizing};
    // Shown over the parent window when there is one. Cancelling writes nothing.
    if (!dialog.Execute(parentWidget() ? parentWidget() : this))
        return;
    const QStringList lines = PreviewLines();
    // The file gets the same CR LF text as the clipboard, turned into bytes by Text::toFile.
    const QByteArray bytes = Text::toFile(lines.isEmpty() ? QString() : Text::joinLinesCrLf(lines));
    QString error;
    // On failure the error from SafeFile::write is shown with the file name, and the dialog stays
    // open.
    if (!SafeFile::write(dialog.FileName, bytes, &error))
        ShowFailedSave(QStringLiteral("Can not create file "), dialog.FileName, error);
}
