#include "calculator/MatrixsGrid.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>

#include <algorithm>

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

} // namespace

TMatrixGrid::TMatrixGrid(QWidget *parent) : QTableWidget(parent)
{
    setItemDelegate(new TCellDelegate(this));
    horizontalHeader()->setDefaultSectionSize(40);
    // A number cut or wrapped reads as another number: a cell keeps to one
    // line and its column widens to the text, which its tool tip shows too.
    setWordWrap(false);
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *cell) { FitCell(*cell); });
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
}

void TMatrixGrid::SetColCount(int n)
{
    setColumnCount(std::max(n, 2) - 1);
    FillItems();
}

void TMatrixGrid::FillItems()
{
    for (int r = 0; r < rowCount(); ++r) {
        if (!verticalHeaderItem(r))
            setVerticalHeaderItem(r, new QTableWidgetItem);
        for (int c = 0; c < columnCount(); ++c)
            if (!item(r, c)) {
                auto *cell = new QTableWidgetItem;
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
}

void TMatrixGrid::DeleteRowAt(int row)
{
    if (row >= 1 && row <= rowCount())
        removeRow(row - 1);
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

void TMatrixGrid::FitCell(QTableWidgetItem &cell)
{
    const QString text = cell.text();
    if (cell.toolTip() != text)
        cell.setToolTip(text);
    if (text.isEmpty())
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // The delegate's width holds the text and the cell's margins; the cell
    // is drawn in its column less the grid line.
    const int needed = itemDelegate()->sizeHint(option, indexFromItem(&cell)).width() + (showGrid() ? 1 : 0);
    if (needed > columnWidth(cell.column()))
        setColumnWidth(cell.column(), needed);
}

void TMatrixGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTableWidget::closeEditor(editor, hint);
    if (hint == QAbstractItemDelegate::SubmitModelCache)
        emit EditorReturn();
}
