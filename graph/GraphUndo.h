#pragma once

// The undo of graph edits: the edit codes, one record, and the list that
// keeps the records.

#include <QPointer>

#include <memory>
#include <vector>

class QAction;
class QWidget;

// Edit codes of the undo records.
enum TUndoCode : int {
    ucMarkerHidden = 0, // a point's marker hidden
    ucDeselected = 2,   // a series or a point's marker deselected
    ucSelected = 3,     // a series or a point's marker selected
    ucDeleted = 11,     // a point (or, after its last point, the series) deleted
    ucMarker = 15,      // the record written before every entry
};

// One undo record: the edit code and the object concerned. An object that
// the list must keep alive (the copy of a deleted point or series) is held
// in Owned; Object then points to it.
struct TUndoRecord
{
    int Code = 0;
    void *Object = nullptr;
    std::shared_ptr<void> Owned;
};

// A list of edits, bound optionally to a control and a menu item that are
// enabled exactly while the list holds records.
class TGraphUndo
{
public:
    TGraphUndo(QWidget *control = nullptr, QAction *menuItem = nullptr);
    ~TGraphUndo();

    TGraphUndo(const TGraphUndo &) = delete;
    TGraphUndo &operator=(const TGraphUndo &) = delete;

    // Appends the marker record and the entry record.
    void Add(void *object, int code);
    void Add(std::shared_ptr<void> ownedObject, int code);
    void Clear();

    // Oldest first; callers may re-point the objects of earlier records.
    std::vector<TUndoRecord> Entries;
    // Enabled exactly while entries exist; not owned.
    const QPointer<QWidget> UndoControl;
    const QPointer<QAction> UndoMenuItem;

private:
    void setEnabled(bool enabled);
};
