#pragma once

#include <QTableWidget>

// A string grid with one fixed row and one fixed column of headers, counted
// as the matrix window counts them: column 0 and row 0 are the headers,
// element (i, j) of the matrix is cell (column j, row i), both from 1.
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

signals:
    // Enter was pressed while a cell was being edited; its text is stored.
    void EditorReturn();

protected:
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void FillItems();
    // Widens the cell's column to its text and names the text in its tool tip.
    void FitCell(QTableWidgetItem &cell);
    bool FReadOnly = false;
};
