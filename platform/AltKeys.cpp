// Alt with a character key types nothing into a text field.

#include "platform/AltKeys.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QWidget>

namespace {

const char *const FilterName = "AltKeysKeptOutOfText";

// Qt marks every widget that takes typed text for the input methods: edits
// and memos while they are not read-only, spin boxes, editable drop-down
// lists, and lists and grids, where a letter searches or starts a cell's
// editor. A drop-down list that takes no text picks the entry a typed letter
// begins, and a pick acts as a click on it.
bool TakesTypedText(const QObject *target)
{
    const auto *widget = qobject_cast<const QWidget *>(target);
    return widget && (widget->testAttribute(Qt::WA_InputMethodEnabled) || qobject_cast<const QComboBox *>(widget));
}

class TAltKeyFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return event->type() == QEvent::KeyPress && TakesTypedText(watched) &&
               AltKeys::TypesUnderAlt(*static_cast<QKeyEvent *>(event));
    }
};

} // namespace

namespace AltKeys {

bool TypesUnderAlt(const QKeyEvent &key)
{
    const Qt::KeyboardModifiers shift = key.modifiers();
    if (!(shift & Qt::AltModifier) || (shift & (Qt::ControlModifier | Qt::GroupSwitchModifier)))
        return false;
    const QString text = key.text();
    return !text.isEmpty() && text.at(0).isPrint();
}

void KeepOutOfText()
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application || application->findChild<QObject *>(QLatin1String(FilterName), Qt::FindDirectChildrenOnly))
        return;
    // Qt asks the application's filters before a control's own, the last
    // installed first: installed before any window, this one comes after a
    // window's hot keys filtered there (the main window's), and before any
    // filter on a single control, which never sees such a key.
    auto *filter = new TAltKeyFilter(application);
    filter->setObjectName(QLatin1String(FilterName));
    application->installEventFilter(filter);
}

} // namespace AltKeys
