#pragma once

// UniformListView: the open list of a drop-down whose rows are each one line
// of the same font. Every row is as high as the first, so the list places,
// finds and scrolls to a row by arithmetic: a list of a million entries opens,
// scrolls and takes a new entry in the same time as a short one, and keeps
// nothing per row. (The usual list places every row anew after each change,
// a million rows at each opening after a calculation.)
//
// It is a list view to the styles and the accessibility of the program, and
// draws, selects and moves as the usual list of a drop-down does.

#include <QListView>

class TUniformListView : public QListView
{
    Q_OBJECT
public:
    explicit TUniformListView(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;
    QRect visualRect(const QModelIndex &index) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint &point) const override;
    void doItemsLayout() override;
    void reset() override;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;
    void initViewItemOption(QStyleOptionViewItem *option) const override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    QSize viewportSizeHint() const override;
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end) override;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles = QList<int>()) override;

private:
    // The height of a row, measured on the first; 0 until it is measured.
    mutable int FRowHeight = 0;
    mutable const QAbstractItemDelegate *FMeasuredBy = nullptr;

    int RowCount() const;
    int RowHeight() const;
    // The first row shown, and how many rows the list shows whole.
    int TopRow() const;
    int RowsShown() const;
    QModelIndex IndexOf(int row) const;
    // The row at `y` in the list's coordinates, counted from the first shown;
    // not limited to the rows there are.
    int RowAt(int y) const;
    void RowsChanged();
};
