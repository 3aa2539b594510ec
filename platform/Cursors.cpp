/*
 * Maps cursor numbers to QCursor values: positive numbers through a registry filled by
 * RegisterCursor, and zero and negative numbers through a fixed table of Qt shapes. The screen
 * cursor is kept as one number and shown as Qt's application override cursor.
 */
#include "platform/Cursors.h"

#include <QGuiApplication>
#include <QHash>

namespace Cursors {
namespace {

QHash<int, QCursor> &registry()
{
    static QHash<int, QCursor> cursors;
    return cursors;
}

int screenCursor = crDefault;

Qt::CursorShape standardShape(int id)
{
    switch (id) {
    case crNone:
        return Qt::BlankCursor;
    case crCross:
        return Qt::CrossCursor;
    case crIBeam:
        return Qt::IBeamCursor;
    case crSizeNESW:
        return Qt::SizeBDiagCursor;
    case crSizeNS:
        return Qt::SizeVerCursor;
    case crSizeNWSE:
        return Qt::SizeFDiagCursor;
    case crSizeWE:
        return Qt::SizeHorCursor;
    case crUpArrow:
        return Qt::UpArrowCursor;
    case crHourGlass:
    case crSQLWait:
        return Qt::WaitCursor;
    case crDrag:
        return Qt::DragMoveCursor;
    case crMultiDrag:
        return Qt::DragCopyCursor;
    case crNoDrop:
    case crNo:
        return Qt::ForbiddenCursor;
    case crHSplit:
        return Qt::SplitHCursor;
    case crVSplit:
        return Qt::SplitVCursor;
    case crAppStart:
        return Qt::BusyCursor;
    case crHelp:
        return Qt::WhatsThisCursor;
    case crHandPoint:
        return Qt::PointingHandCursor;
    case crSizeAll:
        return Qt::SizeAllCursor;
    default:
        return Qt::ArrowCursor;
    }
}

} // namespace

void RegisterCursor(int id, const QCursor &cursor)
{
    registry().insert(id, cursor);
}

bool IsRegistered(int id)
{
    // Zero and negative numbers always count as registered, since their cursors come from the
    // table.
    return id <= 0 || registry().contains(id);
}

QCursor CursorFor(int id)
{
    // A positive number that was never registered gives the arrow.
    if (id > 0)
        return registry().value(id, QCursor(Qt::ArrowCursor));
    return QCursor(standardShape(id));
}

void SetScreenCursor(int id)
{
    screenCursor = id;
    if (id == crDefault) {
        // Qt stacks override cursors; popping until none is left removes every level, not only the
        // one set here.
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
        return;
    }
    // Changing the top entry keeps the stack one deep however often the cursor is set.
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(CursorFor(id));
    else
        QGuiApplication::setOverrideCursor(CursorFor(id));
}

int ScreenCursor()
{
    return screenCursor;
}

} // namespace Cursors
