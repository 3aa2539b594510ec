/*
 * Treats the list as rows of one measured height, so every position, hit test, selection rectangle
 * and scroll is worked out from a row number and the vertical scroll bar's value, which counts
 * rows. RowHeight measures the first row with sizeHintForRow and caches the result in FRowHeight.
 * A new model, a font or style change, a layout, a change to row 0 and every change in the rows
 * reset that cache to 0, so the next call measures again. Inserted, removed and moved rows, layout
 * changes and resets all end in RowsChanged, which refits the scroll bar and repaints. paintEvent
 * has the delegates draw only the rows that meet the exposed rectangle.
 */
#include "platform/UniformListView.h"

#include <QItemSelection>
#include <QPainter>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <climits>

TUniformListView::TUniformListView(QWidget *parent) : QListView(parent)
{
    // The scroll bar counts rows.
    setVerticalScrollMode(ScrollPerItem);
}

void TUniformListView::setModel(QAbstractItemModel *model)
{
    // Drops every connection from the old model to this view, the three made below included, so
    // the old model's signals no longer reach RowsChanged.
    if (QAbstractItemModel *old = this->model())
        disconnect(old, nullptr, this, nullptr);
    QListView::setModel(model);
    // The new model's first row may have another height, so it is measured on the next call.
    FRowHeight = 0;
    if (!model)
        return;
    // Removed and moved rows change what the list shows: the usual list sees
    // to it when it next places its rows, this one at once.
    connect(model, &QAbstractItemModel::rowsRemoved, this, &TUniformListView::RowsChanged);
    connect(model, &QAbstractItemModel::rowsMoved, this, &TUniformListView::RowsChanged);
    connect(model, &QAbstractItemModel::layoutChanged, this, &TUniformListView::RowsChanged);
}

int TUniformListView::RowCount() const
{
    // Only the children of the root index count; without a model the list has no rows.
    return model() ? model()->rowCount(rootIndex()) : 0;
}

int TUniformListView::RowHeight() const
{
    // Measures again when nothing is cached or the delegate has changed since the last measure,
    // because another delegate may size rows differently.
    if (FRowHeight <= 0 || FMeasuredBy != itemDelegate()) {
        FMeasuredBy = itemDelegate();
        const int first = RowCount() > 0 ? sizeHintForRow(0) : -1;
        // With a first row 18 high the height is 18. An empty model, or a hint of 0 or less, falls
        // back to the font's height. The floor of 1 keeps RowsShown and RowAt from dividing by
        // zero.
        FRowHeight = std::max(1, first > 0 ? first : fontMetrics().height());
    }
    return FRowHeight;
}

int TUniformListView::TopRow() const
{
    // With ScrollPerItem and the range that updateGeometries sets in rows, the scroll bar's value
    // is the number of the top row.
    return verticalScrollBar()->value();
}

int TUniformListView::RowsShown() const
{
    // Counts whole rows, at least 1: a viewport 100 high with rows 18 high shows 5. A viewport
    // lower than one row still counts one, so paging always moves.
    return std::max(1, viewport()->height() / RowHeight());
}

QModelIndex TUniformListView::IndexOf(int row) const
{
    // Rows outside 0..RowCount()-1 give a null index, so callers may pass rows past either end.
    if (!model() || row < 0 || row >= RowCount())
        return QModelIndex();
    return model()->index(row, modelColumn(), rootIndex());
}

int TUniformListView::RowAt(int y) const
{
    // With rows 18 high: y 40 gives 2, y -1 gives -((1 + 17) / 18) = -1, y -18 gives -1 and y -19
    // gives -2.
    const int height = RowHeight();
    // Rounded down, above the list too.
    const int shown = y >= 0 ? y / height : -((-y + height - 1) / height);
    // Added in 64 bits and clamped, so a top row near INT_MAX plus a large y cannot overflow. Top
    // 10 and y 40 give row 12.
    return int(std::clamp<qint64>(qint64(TopRow()) + shown, INT_MIN, INT_MAX));
}

QRect TUniformListView::visualRect(const QModelIndex &index) const
{
    // Only indexes of this model, under the root and in the shown column, have a place; any other
    // index gets an empty rectangle.
    if (!index.isValid() || index.model() != model() || index.parent() != rootIndex() ||
        index.column() != modelColumn())
        return QRect();
    const int height = RowHeight();
    // Row 12 with top row 10 and rows 18 high starts at y 36; rows above the top get negative y.
    const qint64 top = (qint64(index.row()) - TopRow()) * height;
    // Clamped to half the int range, so the rectangle's bottom (top + height - 1) stays within int
    // even for rows far off screen.
    return QRect(0, int(std::clamp<qint64>(top, INT_MIN / 2, INT_MAX / 2)), viewport()->width(), height);
}

QModelIndex TUniformListView::indexAt(const QPoint &point) const
{
    // Points left or right of the viewport, or above its top, hit no row. Points below the last
    // row give a row past the end, which IndexOf turns into a null index.
    if (point.x() < 0 || point.x() >= viewport()->width() || point.y() < 0)
        return QModelIndex();
    return IndexOf(RowAt(point.y()));
}

void TUniformListView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    // The column is not checked, so an index in any column scrolls to its row.
    if (!index.isValid() || index.model() != model() || index.parent() != rootIndex())
        return;
    const int row = index.row();
    const int shown = RowsShown();
    int top = TopRow();
    switch (hint) {
    case PositionAtTop: top = row; break;
    // With 5 rows shown and row 20: top becomes 16, showing rows 16..20.
    case PositionAtBottom: top = row - shown + 1; break;
    // With 5 rows shown and row 20: top becomes 18, putting row 20 in the middle of rows 18..22.
    case PositionAtCenter: top = row - shown / 2; break;
    case EnsureVisible:
        // Scrolls only when the row is outside top..top+shown-1, and then by as little as brings
        // it in.
        if (row < top)
            top = row;
        else if (row >= top + shown)
            top = row - shown + 1;
        break;
    }
    // The scroll bar clamps the value to the range set in updateGeometries, so a negative top near
    // the start becomes 0. The change of value reaches scrollContentsBy, which repaints.
    verticalScrollBar()->setValue(top);
}

QModelIndex TUniformListView::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    const int rows = RowCount();
    // An empty list has no row to move to.
    if (rows == 0)
        return QModelIndex();
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return IndexOf(action == MoveEnd ? rows - 1 : 0);
    int row = current.row();
    switch (action) {
    case MoveUp:
    case MovePrevious: --row; break;
    case MoveDown:
    case MoveNext: ++row; break;
    // A page is the number of whole rows shown.
    case MovePageUp: row -= RowsShown(); break;
    case MovePageDown: row += RowsShown(); break;
    case MoveHome: row = 0; break;
    case MoveEnd: row = rows - 1; break;
    case MoveLeft:
    // Rows fill the width, so left and right keep the row.
    case MoveRight: break;
    }
    // Row 2 paged up with 5 rows shown gives -3, clamped to 0; the clamp also keeps Down on the
    // last row.
    return IndexOf(std::clamp(row, 0, rows - 1));
}

int TUniformListView::horizontalOffset() const
{
    // Rows are as wide as the list and cut at its edge.
    return 0;
}

int TUniformListView::verticalOffset() const
{
    // In pixels: top row 10 with rows 18 high gives 180.
    return TopRow() * RowHeight();
}

void TUniformListView::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command)
{
    const int rows = RowCount();
    const QRect area = rect.normalized();
    const int first = std::max(0, RowAt(area.top()));
    // A rubber band from y -5 to 40, with top row 10 and rows 18 high, covers rows 9..12. The
    // first and last rows are cut to the rows there are.
    const int last = std::min(rows - 1, RowAt(area.bottom()));
    QItemSelection selection;
    // A rectangle wholly beside the viewport, or past every row, selects nothing.
    if (rows > 0 && first <= last && area.right() >= 0 && area.left() < viewport()->width())
        selection.select(IndexOf(first), IndexOf(last));
    // Called even with an empty selection, so a command that clears still clears.
    selectionModel()->select(selection, command);
}

QRegion TUniformListView::visualRegionForSelection(const QItemSelection &selection) const
{
    QRegion region;
    const int top = TopRow();
    // Includes the partly shown row below the whole ones.
    const int bottom = top + RowsShown();
    for (const QItemSelectionRange &range : selection) {
        if (!range.isValid() || range.parent() != rootIndex())
            continue;
        // Only the rows on screen get a rectangle, so a range over a million rows adds one
        // rectangle, the union of its first and last visible rows.
        const int first = std::max(range.top(), top);
        const int last = std::min(range.bottom(), bottom);
        if (first <= last)
            region += visualRect(IndexOf(first)).united(visualRect(IndexOf(last)));
    }
    return region;
}

void TUniformListView::initViewItemOption(QStyleOptionViewItem *option) const
{
    QListView::initViewItemOption(option);
    // As a drop-down's list: the whole row shows its selection.
    option->showDecorationSelected = true;
}

void TUniformListView::paintEvent(QPaintEvent *event)
{
    // Paints straight on the viewport; QListView's painting is not called.
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // The view's state is kept so that each row starts from it and adds only its own flags.
    const QStyle::State state = option.state;
    const bool enabled = state & QStyle::State_Enabled;
    const QModelIndex current = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    const QRect area = event->rect();
    // With an exposed area from y 0 to 99, top row 10 and rows 18 high, rows 10..15 are drawn, but
    // never past the last row.
    const int last = std::min(RowCount() - 1, RowAt(area.bottom()));
    for (int row = std::max(0, RowAt(area.top())); row <= last; ++row) {
        const QModelIndex index = IndexOf(row);
        option.rect = visualRect(index);
        option.state = state;
        if (selectionModel() && selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        // In a disabled view every row draws disabled. In an enabled one, a row whose flags lack
        // ItemIsEnabled draws disabled, with the palette's disabled colours.
        if (enabled) {
            const bool itemEnabled = model()->flags(index) & Qt::ItemIsEnabled;
            option.state.setFlag(QStyle::State_Enabled, itemEnabled);
            option.palette.setCurrentColorGroup(itemEnabled ? QPalette::Normal : QPalette::Disabled);
        }
        // The focus frame goes only on the current row, and only while the view or its viewport
        // has focus.
        if (focus && index == current)
            option.state |= QStyle::State_HasFocus;
        // Asks for the delegate of each index, so delegates set for a row or a column still apply.
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

void TUniformListView::resizeEvent(QResizeEvent *event)
{
    // Calls QAbstractItemView's handler rather than QListView's. The scroll bar's range and page
    // step then follow the new number of whole rows shown.
    QAbstractItemView::resizeEvent(event);
    updateGeometries();
}

void TUniformListView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        FRowHeight = 0;
    QListView::changeEvent(event);
}

void TUniformListView::scrollContentsBy(int, int)
{
    // The deltas are ignored: rows take their places from TopRow, so the whole viewport is
    // repainted rather than moved.
    viewport()->update();
}

void TUniformListView::updateGeometries()
{
    const int shown = RowsShown();
    QScrollBar *bar = verticalScrollBar();
    // With 100 rows and 5 shown the range is 0..95, so the last page shows rows 95..99. With fewer
    // rows than shown the range is 0..0.
    bar->setRange(0, std::max(0, RowCount() - shown));
    bar->setPageStep(shown);
    bar->setSingleStep(1);
    // Rows are as wide as the viewport, so there is nothing to scroll sideways.
    horizontalScrollBar()->setRange(0, 0);
    QAbstractItemView::updateGeometries();
}

QSize TUniformListView::viewportSizeHint() const
{
    // Not the usual list's, which it takes from the rows it has placed or
    // measures them for: this list places none.
    return QAbstractItemView::viewportSizeHint();
}

void TUniformListView::doItemsLayout()
{
    // Nothing to place: a row's place is its number.
    FRowHeight = 0;
    QAbstractItemView::doItemsLayout();
}

void TUniformListView::reset()
{
    QAbstractItemView::reset();
    // After a reset the row count and the first row may both be different.
    RowsChanged();
}

void TUniformListView::rowsInserted(const QModelIndex &parent, int start, int end)
{
    // Past the usual list's, which places every row again.
    QAbstractItemView::rowsInserted(parent, start, end);
    // New rows can widen the scroll range, and a row inserted at 0 is a new first row to measure.
    RowsChanged();
}

void TUniformListView::rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end)
{
    // Past the usual list's, which forgets where it placed every row.
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
}

void TUniformListView::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                   const QList<int> &roles)
{
    // The first row's text may change the rows' height.
    if (topLeft.row() == 0)
        FRowHeight = 0;
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
}

void TUniformListView::RowsChanged()
{
    // Whatever the change, the first row may now be another one, so its height is measured again
    // before the range is refitted and the list repainted.
    FRowHeight = 0;
    updateGeometries();
    viewport()->update();
}
