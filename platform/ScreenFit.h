#pragma once

// Keeping windows and drop-down lists on the screen: stored positions from
// a hand-edited settings file, and lists of long entries.

#include <QComboBox>
#include <QPoint>
#include <QSize>

class QWidget;

namespace ScreenFit {

// Where a window of `size` wanted at `wanted` goes so that the whole window
// is on the screen that holds the wanted place (the primary screen when
// none does); a window larger than the screen keeps its top left corner on it.
QPoint Position(QPoint wanted, QSize size);

// The window's size with the frame the window manager draws around it; room
// for a usual title bar and border while the manager has not told it yet.
QSize FrameSize(const QWidget &window);

// The whole window, title bar included, on the screen that holds it: not
// larger than the screen's free area where its minimum size allows, and
// moved in where it reaches out.
void KeepOnScreen(QWidget &window);

// For a window's first show: the window manager places a window it has
// never shown where it likes, and frames it only then, so KeepOnScreen went
// by a guessed frame. The window's first move after this call, the
// manager's placing, brings the whole frame onto the screen again as it
// really is; hiding the window first ends the wait.
void KeepOnScreenOncePlaced(QWidget &window);

} // namespace ScreenFit

class TEntryListModel;

// A drop-down whose list is as wide as its longest entry, at least as the box
// and no wider than half its screen or twice the box (whichever is wider):
// long entries are cut at their end in the list and shown whole in their
// tool tips. Its entries are kept in an entry list, so that a list of a
// million entries costs about what their characters do, and shown in a list
// that places each row by its number, so that it opens in the same time
// whatever their number, a calculation's new entry or not.
class TScreenComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit TScreenComboBox(QWidget *parent = nullptr);

    TEntryListModel &Entries() const;

    void showPopup() override;

private:
    TEntryListModel *FEntries; // a child of the box

    // The open list's width for its longest entry.
    int ListWidth() const;
};
