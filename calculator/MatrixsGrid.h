#pragma once

// A string grid with one fixed row and one fixed column of headers, counted
// as the matrix window counts them: column 0 and row 0 are the headers,
// element (i, j) of the matrix is cell (column j, row i), both from 1.
// A column is 40 pixels wide and follows its widest cell, wider and narrower
// again, up to the limit that keeps the other columns in the view; a number
// is never cut.

#include <QTableWidget>

#include <vector>

class TMatrixGrid : public QTableWidget
{
    Q_OBJECT
public:
    explicit TMatrixGrid(QWidget *parent = nullptr);

    // Counts with the fixed row and column (a 4 x 4 matrix has 5 x 5).
    int RowCount() const { return rowCount() + 1; }
    int ColCount() const { return columnCount() + 1; }
    void SetRowCount(int n);
    void SetColCount(int n);

    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString &text);
    // Every element cell, the headers stay.
    void ClearCells();
    // Rows and columns pushed in or taken out at a place (1-based); the
    // later ones move down, right or up.
    void InsertRowAt(int row);
    void InsertColAt(int col);
    void DeleteRowAt(int row);

    // The current element cell; 1 when there is none.
    int Col() const;
    int Row() const;
    void SetCurrent(int col, int row);

    bool IsEditing() const { return state() == QAbstractItemView::EditingState; }
    void SetReadOnly(bool readOnly);

    // The width of a column whose cells are all short.
    static constexpr int DefaultColWidth = 40;

    // What a column's cells ask for: the width of its widest cell, and the
    // least it may have, the width of its longest number; the default at
    // least.
    struct TColumnWidths
    {
        int Wanted = DefaultColWidth;
        int Least = DefaultColWidth;
        bool operator==(const TColumnWidths &) const = default;
    };

signals:
    // Enter was pressed while a cell was being edited; its text is stored.
    void EditorReturn();

protected:
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void FillItems();
    // Names the cell's text in its tool tip and fits its column to it.
    void CellChanged(QTableWidgetItem &cell);
    TColumnWidths ColumnWidths(int column) const;
    // Every column's wanted width taken again, after rows or columns came
    // or went.
    void RefitAllColumns();
    // Each column as wide as its widest cell, up to the limit that keeps
    // the other columns in the view.
    void FitColumns();
    std::vector<TColumnWidths> FColumns;
    // The width each column was last given, and the view's width then.
    std::vector<int> FFitted;
    int FFittedViewWidth = -1;
    bool FReadOnly = false;
};
