/*
 * Shows each widget's tool tip for a program-wide number of milliseconds by filtering tool-tip
 * events for the whole application. SetHintHidePause stores the duration and installs the filter
 * on first use, and the filter reads that same stored value on each event. A value of zero or less
 * makes the filter pass events on, so Qt's own duration applies.
 */
#include "platform/HintPause.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace HintPause {
namespace {

int pause = 0;

// Shows every hint with the program's pause unless the widget chose its own.
class HintFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only tool-tip events for widgets are handled while a pause is set; everything else goes
        // on to Qt unchanged.
        if (pause <= 0 || event->type() != QEvent::ToolTip || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        // A widget with no tip, or with its own toolTipDuration, is left to Qt.
        if (widget->toolTip().isEmpty() || widget->toolTipDuration() > 0)
            return false;
        const auto *help = static_cast<QHelpEvent *>(event);
        QToolTip::showText(help->globalPos(), widget->toolTip(), widget, QRect(), pause);
        // Returning true consumes the event, so Qt does not also show the tip with its own
        // duration.
        return true;
    }
};

HintFilter *filter = nullptr;

} // namespace

void SetHintHidePause(int milliseconds)
{
    pause = milliseconds;
    // The filter is installed once, and only when an application object exists; a pause set
    // earlier is stored and takes effect at a later call made after the application exists.
    if (!filter && qApp) {
        filter = new HintFilter(qApp);
        qApp->installEventFilter(filter);
    }
}

int HintHidePause()
{
    return pause;
}

} // namespace HintPause
