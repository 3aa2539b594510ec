// GraphProperties (fields): the rules by which a change reaches the plot, and those of a typed field.
#include "plot/GraphProperties.h"

#include "ui_GraphProperties.h"

#include "platform/HandlerEdge.h"

#include <QLineEdit>
#include <QPlainTextEdit>

using ControlBinding::TEditRule;

// Taking builds an edit rule around a field's write. While Loading is set, meaning the controls
// are being filled from the model, the rule returns false and never calls write, so filling a
// field cannot write back into the plot. Otherwise it runs write, then the optional record step,
// and returns true.
TEditRule TfmGraphProperties::Taking(std::function<void()> record)
{
    return [this, record](const std::function<void()> &write) {
        if (Loading)
            return false;
        write();
        if (record)
            record();
        return true;
    };
}

// Edit runs one write through the Taking rule at once. After the write it marks the form changed
// and repaints if live; while Loading it does none of these and returns false.
bool TfmGraphProperties::Edit(const std::function<void()> &write)
{
    return Taking([this] {
        MarkChanged();
        ApplyIfLive();
    })(write);
}

// Marking writes and marks the change but does not repaint. The repaint is left to Enter or
// leaving the field, as PaintOnEnterOrExit arranges.
TEditRule TfmGraphProperties::Marking()
{
    return Taking([this] { MarkChanged(); });
}

// The record step is an empty std::function, so Taking's `if (record)` skips it. Only the write
// happens, and it is still refused while Loading.
TEditRule TfmGraphProperties::Writing()
{
    return Taking({});
}

// Unlike the Taking rules, Always does not look at Loading, so it writes even while the form is
// being filled.
TEditRule TfmGraphProperties::Always()
{
    return [](const std::function<void()> &write) {
        write();
        return true;
    };
}

// Controls outside the tsContour tab get an empty test, so no condition is attached to them. For a
// control inside it, the returned test is checked each time it runs, and is true only while
// Contour is non-null.
std::function<bool()> TfmGraphProperties::Editable(const QWidget *control)
{
    if (!ui_->tsContour->isAncestorOf(control))
        return {};
    return [this] { return Contour != nullptr; };
}

// Writes wraps the typed write in a setting, and attaches the Editable test that belongs to the
// same widget.
template <typename T>
ControlBinding::TSetting<T> TfmGraphProperties::Writes(const QWidget *field, Write<T> write)
{
    return ControlBinding::Writes<T>([write](const T &value) { write(value); }, Editable(field));
}

template <typename T>
void TfmGraphProperties::WriteOnly(const NumberField<T> &field, Write<T> write)
{
    // The Writing rule stores each value typed, but never marks the change or repaints.
    binder_.Number(field, Writes<T>(field.edit, std::move(write)), {.Edit = Writing()});
}

template <typename T>
void TfmGraphProperties::RepaintOnEachChange(const NumberField<T> &field, Write<T> write)
{
    // No options are passed, so the binder's default edit handling applies.
    binder_.Number(field, Writes<T>(field.edit, std::move(write)));
}

template <typename T>
void TfmGraphProperties::MarkOnly(const NumberField<T> &field, Write<T> write)
{
    binder_.Number(field, Writes<T>(field.edit, std::move(write)), {.Edit = Marking()});
}

template <typename T>
void TfmGraphProperties::RepaintOnEnterOrExit(const NumberField<T> &field, Write<T> write)
{
    // Each keystroke only writes and marks the change; the plot is repainted when Enter is pressed
    // or the field is left.
    MarkOnly(field, std::move(write));
    PaintOnEnterOrExit(field.edit);
}

void TfmGraphProperties::RepaintOnEnterOrExit(QLineEdit *field, std::function<void(const QString &)> write)
{
    // This is the text version of the numeric overload: Marking writes and marks each change, and
    // Enter or leaving the field repaints.
    binder_.Text(field, Writes<QString>(field, std::move(write)), {}, Marking());
    PaintOnEnterOrExit(field);
}

void TfmGraphProperties::PaintOnEnterOrExit(QWidget *field)
{
    // Enter only applies, because each typed change was already marked by Marking. Leaving marks
    // again before applying, so the change is recorded even when the field's own rule did not mark
    // it.
    Keys(field, {.enter = [this] { ApplyIfLive(); },
                 .exit =
                     [this] {
                         MarkChanged();
                         ApplyIfLive();
                     },
                 .helpKey = true});
}

template <typename T>
void TfmGraphProperties::RepaintOnEachChangeQuietly(const NumberField<T> &field, Write<T> write)
{
    // The same as RepaintOnEachChange, but with the binder's Quietly option set.
    binder_.Number(field, Writes<T>(field.edit, std::move(write)), {.Quietly = true});
}

template <typename T>
ControlBinding::TBoundField &TfmGraphProperties::FilterOnly(const NumberField<T> &field)
{
    // FilterOnly binds only the field's input filter and range test, with no write. The bound
    // field is returned so the caller can read the validated value later, as the degree field in
    // Operations does.
    return binder_.Filter(field, Editable(field.edit));
}

template <typename Field>
void TfmGraphProperties::FlagEachChange(Field *field)
{
    // This sets Changed directly on every text change, except while Loading. It never repaints.
    connect(field, &Field::textChanged, this, Guarded([this] {
                if (!Loading)
                    Changed = true;
            }));
}

// The templates are defined in this .cpp, so only these field and value-type pairs can be used
// from other files. Any new pair needs its own line here.
template void TfmGraphProperties::WriteOnly(const RealField &, Write<double>);
template void TfmGraphProperties::WriteOnly(const IntField &, Write<int32_t>);
template void TfmGraphProperties::RepaintOnEachChange(const RealField &, Write<double>);
template void TfmGraphProperties::RepaintOnEachChange(const IntField &, Write<int32_t>);
template void TfmGraphProperties::MarkOnly(const RealField &, Write<double>);
template void TfmGraphProperties::MarkOnly(const IntField &, Write<int32_t>);
template void TfmGraphProperties::RepaintOnEnterOrExit(const RealField &, Write<double>);
template void TfmGraphProperties::RepaintOnEnterOrExit(const IntField &, Write<int32_t>);
template void TfmGraphProperties::RepaintOnEachChangeQuietly(const RealField &, Write<double>);
template void TfmGraphProperties::RepaintOnEachChangeQuietly(const IntField &, Write<int32_t>);
template ControlBinding::TBoundField &TfmGraphProperties::FilterOnly(const RealField &);
template ControlBinding::TBoundField &TfmGraphProperties::FilterOnly(const IntField &);
template void TfmGraphProperties::FlagEachChange(QLineEdit *);
template void TfmGraphProperties::FlagEachChange(QPlainTextEdit *);
