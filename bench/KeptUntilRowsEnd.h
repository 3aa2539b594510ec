#pragma once
// Objects that a benchmark program makes once for all its rows (a window
// with a large plot takes seconds to make) and keeps until the rows have run.

#include <QObject>

#include <memory>

// The benchmark main destroys what it was handed once every row has run,
// newest first, while the application object still exists: a widget that
// outlived the application would reach its freed fonts and styles, and the
// program would crash at its end (a function-local static is destroyed only
// after main has returned).
QObject &KeepUntilRowsEnd(std::unique_ptr<QObject> object);

template <typename T> T &KeepUntilRowsEnd(std::unique_ptr<T> object)
{
    return static_cast<T &>(KeepUntilRowsEnd(std::unique_ptr<QObject>(std::move(object))));
}
