/*
 * Keeps a list of graph edits for undo, and keeps the bound control and menu item enabled in step
 * with it. Each Add appends a marker record and then the entry, and enables both. Clear empties
 * the list and disables them.
 */
#include "graph/GraphUndo.h"

#include <QAction>
#include <QWidget>

TGraphUndo::TGraphUndo(QWidget *control, QAction *menuItem) : UndoControl(control), UndoMenuItem(menuItem)
{
    // Starts disabled because the list starts empty.
    setEnabled(false);
}

TGraphUndo::~TGraphUndo()
{
    Entries.clear();
}

void TGraphUndo::Add(void *object, int code)
{
    Entries.push_back(TUndoRecord{ucMarker, nullptr, nullptr});
    Entries.push_back(TUndoRecord{code, object, nullptr});
    setEnabled(true);
}

void TGraphUndo::Add(std::shared_ptr<void> ownedObject, int code)
{
    void *object = ownedObject.get();
    Entries.push_back(TUndoRecord{ucMarker, nullptr, nullptr});
    Entries.push_back(TUndoRecord{code, object, std::move(ownedObject)});
    setEnabled(true);
}

void TGraphUndo::Clear()
{
    Entries.clear();
    setEnabled(false);
}

void TGraphUndo::setEnabled(bool enabled)
{
    if (UndoControl)
        UndoControl->setEnabled(enabled);
    if (UndoMenuItem)
        UndoMenuItem->setEnabled(enabled);
}
