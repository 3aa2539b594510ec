#pragma once

// The program-wide busy state: set while a calculation or a tabulation runs.
// Windows consult it to ignore what would start another evaluation or change
// the input, and follow busyChanged to enable and disable their controls.

#include <QObject>

class BusyState : public QObject
{
    Q_OBJECT
public:
    static BusyState &instance();
    static bool isBusy() { return instance().depth_ > 0; }

signals:
    // Emitted when the state flips, not on nested entries.
    void busyChanged(bool busy);

private:
    friend class BusyGuard;
    BusyState() = default;
    void enter();
    void leave();
    int depth_ = 0;
};

// Marks the program busy for its lifetime; guards may nest.
class BusyGuard
{
public:
    BusyGuard() { BusyState::instance().enter(); }
    ~BusyGuard() { BusyState::instance().leave(); }
    BusyGuard(const BusyGuard &) = delete;
    BusyGuard &operator=(const BusyGuard &) = delete;
};
