#include "calculator/MatrixsGrid.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyledItemDelegate>

#include <algorithm>
#include <climits>

#include "platform/WholeTextEdit.h"

namespace {

// A cell holds an expression that is calculated: its editor takes the text
// whole, as the window's other calculated edits do.
class TCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            AcceptWholeText(*line);
        return editor;
    }
};

// A cell keeps the width its text needs, so that a column finds its widest
// cell again without measuring every text once more.
class TMatrixCell : public QTableWidgetItem
{
public:
    TMatrixCell() : QTableWidgetItem(UserType) {}
    QTableWidgetItem *clone() const override { return new TMatrixCell(*this); }

    QString MeasuredText;
    int NeededWidth = 0;
    bool IsNumber = false;
};

TMatrixCell *AsMatrixCell(QTableWidgetItem *item)
{
    return item && item->type() == QTableWidgetItem::UserType ? static_cast<TMatrixCell *>(item) : nullptr;
}

// A number cut reads as another number, even with an ellipsis after it; an
// expression cut is still read as cut.
bool IsNumberText(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    return number.match(text).hasMatch();
}

// The width of each column within a view. While the columns' wanted widths
// fit the view, each has its own; beyond, the long columns are cut to one
// limit that lets every column show, though never below a column's least
// width (its longest number). When even the least widths overflow the view,
// the grid scrolls anyway, and a long column takes a third of the view.
std::vector<int> FittedWidths(const std::vector<TMatrixGrid::TColumnWidths> &columns, int view)
{
    const auto widthsAt = [&columns](long long limit) {
        std::vector<int> widths;
        long long total = 0;
        for (const TMatrixGrid::TColumnWidths &c : columns) {
            widths.push_back(int(std::max<long long>(c.Least, std::min<long long>(c.Wanted, limit))));
            total += widths.back();
        }
        return std::pair{widths, total};
    };
    if (auto [widths, total] = widthsAt(LLONG_MAX); total <= view)
        return widths;
    if (widthsAt(0).second > view)
        return widthsAt(view / 3).first;
    // The widest limit whose widths still fit.
    long long fits = 0;
    long long overflows = 0;
    for (const TMatrixGrid::TColumnWidths &c : columns)
        overflows = std::max<long long>(overflows, c.Wanted);
    while (overflows - fits > 1) {
        const long long middle = (fits + overflows) / 2;
        (widthsAt(middle).second <= view ? fits : overflows) = middle;
    }
    return widthsAt(fits).first;
}

} // namespace

TMatrixGrid::TMatrixGrid(QWidget *parent) : QTableWidget(parent)
{
    setItemDelegate(new TCellDelegate(this));
    setItemPrototype(new TMatrixCell);
    horizontalHeader()->setDefaultSectionSize(DefaultColWidth);
    // A number cut or wrapped reads as another number: a cell keeps to one
    // line and its column widens to its text, always to a number's, to an
    // expression's as far as the other columns leave room. An expression
    // cut there ends in an ellipsis; the cell's tool tip and editor hold it
    // whole.
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *cell) { CellChanged(*cell); });
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->setSectionsClickable(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(true);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    SetRowCount(5);
    SetColCount(5);
}

void TMatrixGrid::SetRowCount(int n)
{
    setRowCount(std::max(n, 2) - 1);
    FillItems();
    RefitAllColumns();
}

void TMatrixGrid::SetColCount(int n)
{
    setColumnCount(std::max(n, 2) - 1);
    FillItems();
    RefitAllColumns();
}

void TMatrixGrid::FillItems()
{
    for (int r = 0; r < rowCount(); ++r) {
        if (!verticalHeaderItem(r))
            setVerticalHeaderItem(r, new QTableWidgetItem);
        for (int c = 0; c < columnCount(); ++c)
            if (!item(r, c)) {
                auto *cell = new TMatrixCell;
                if (FReadOnly)
                    cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
                setItem(r, c, cell);
            }
    }
    for (int c = 0; c < columnCount(); ++c)
        if (!horizontalHeaderItem(c))
            setHorizontalHeaderItem(c, new QTableWidgetItem);
}

QString TMatrixGrid::Cell(int col, int row) const
{
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount() || (col == 0 && row == 0))
        return QString();
    const QTableWidgetItem *cell = row == 0   ? horizontalHeaderItem(col - 1)
                                   : col == 0 ? verticalHeaderItem(row - 1)
                                              : item(row - 1, col - 1);
    return cell ? cell->text() : QString();
}

void TMatrixGrid::SetCell(int col, int row, const QString &text)
{
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount() || (col == 0 && row == 0))
        return;
    QTableWidgetItem *cell = row == 0   ? horizontalHeaderItem(col - 1)
                             : col == 0 ? verticalHeaderItem(row - 1)
                                        : item(row - 1, col - 1);
    if (cell)
        cell->setText(text);
}

void TMatrixGrid::ClearCells()
{
    for (int r = 1; r < RowCount(); ++r)
        for (int c = 1; c < ColCount(); ++c)
            SetCell(c, r, QString());
}

void TMatrixGrid::InsertRowAt(int row)
{
    insertRow(std::clamp(row - 1, 0, rowCount()));
    FillItems();
}

void TMatrixGrid::InsertColAt(int col)
{
    insertColumn(std::clamp(col - 1, 0, columnCount()));
    FillItems();
    RefitAllColumns();
}

void TMatrixGrid::DeleteRowAt(int row)
{
    if (row >= 1 && row <= rowCount())
        removeRow(row - 1);
    RefitAllColumns();
}

int TMatrixGrid::Col() const
{
    return std::max(currentColumn(), 0) + 1;
}

int TMatrixGrid::Row() const
{
    return std::max(currentRow(), 0) + 1;
}

void TMatrixGrid::SetCurrent(int col, int row)
{
    setCurrentCell(row - 1, col - 1);
}

void TMatrixGrid::SetReadOnly(bool readOnly)
{
    FReadOnly = readOnly;
    setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                             : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                   | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (QTableWidgetItem *cell = item(r, c))
                cell->setFlags(readOnly ? cell->flags() & ~Qt::ItemIsEditable : cell->flags() | Qt::ItemIsEditable);
}

void TMatrixGrid::CellChanged(QTableWidgetItem &item)
{
    const QString text = item.text();
    TMatrixCell *cell = AsMatrixCell(&item);
    const int column = item.column();
    if (cell && column >= 0 && cell->MeasuredText != text) {
        cell->MeasuredText = text;
        cell->NeededWidth = 0;
        cell->IsNumber = IsNumberText(text);
        if (!text.isEmpty()) {
            QStyleOptionViewItem option;
            initViewItemOption(&option);
            // The delegate's width holds the text and the cell's margins;
            // the cell is drawn in its column less the grid line.
            cell->NeededWidth =
                itemDelegate()->sizeHint(option, indexFromItem(&item)).width() + (showGrid() ? 1 : 0);
        }
        if (FColumns.size() != static_cast<size_t>(columnCount())) {
            RefitAllColumns();
        } else if (const TColumnWidths widths = ColumnWidths(column); widths != FColumns[size_t(column)]) {
            FColumns[size_t(column)] = widths;
            FitColumns();
        }
    }
    if (item.toolTip() != text)
        item.setToolTip(text);
}

TMatrixGrid::TColumnWidths TMatrixGrid::ColumnWidths(int column) const
{
    TColumnWidths widths{DefaultColWidth, DefaultColWidth};
    for (int r = 0; r < rowCount(); ++r)
        if (const TMatrixCell *cell = AsMatrixCell(item(r, column))) {
            widths.Wanted = std::max(widths.Wanted, cell->NeededWidth);
            if (cell->IsNumber)
                widths.Least = std::max(widths.Least, cell->NeededWidth);
        }
    return widths;
}

void TMatrixGrid::RefitAllColumns()
{
    FColumns.resize(static_cast<size_t>(columnCount()));
    for (int c = 0; c < columnCount(); ++c)
        FColumns[size_t(c)] = ColumnWidths(c);
    // The columns moved: none keeps the width it was given.
    FFitted.assign(FColumns.size(), -1);
    FitColumns();
}

void TMatrixGrid::FitColumns()
{
    const int view = viewport()->width();
    FFittedViewWidth = view;
    const std::vector<int> widths = FittedWidths(FColumns, view);
    FFitted.resize(FColumns.size(), -1);
    // Only a column whose fitted width changes is set: one that the user
    // has widened or narrowed keeps that while its cells and the view stay.
    for (size_t c = 0; c < widths.size(); ++c)
        if (widths[c] != FFitted[c]) {
            FFitted[c] = widths[c];
            setColumnWidth(int(c), widths[c]);
        }
}

void TMatrixGrid::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    // The view's own resizes come here too (a scroll bar shown or hidden).
    if (viewport()->width() != FFittedViewWidth)
        FitColumns();
}

void TMatrixGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTableWidget::closeEditor(editor, hint);
    if (hint == QAbstractItemDelegate::SubmitModelCache)
        emit EditorReturn();
}
