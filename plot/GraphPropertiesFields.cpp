// GraphProperties (fields): the rules by which a typed field reaches the plot, and each number field's
// validator.
#include "plot/GraphProperties.h"

#include "ui_GraphProperties.h"

#include "graph/GraphValidates.h"
#include "platform/HandlerEdge.h"

#include <QLineEdit>
#include <QPlainTextEdit>

using GraphValidates::TIntValidate;
using GraphValidates::TRealValidate;

template <typename Validate>
void TfmGraphProperties::KeepShownText(Validate &validate, const QLineEdit &field)
{
    // A filled value is what a refused character brings back; without it
    // the field would fall back to what it held before the form filled it.
    validate.LastValidText = field.text();
}

TRealValidate &TfmGraphProperties::Validator(const RealField &field)
{
    return *realValidates_.emplace_back(GraphValidates::MakeValidate(field, this));
}

TIntValidate &TfmGraphProperties::Validator(const IntField &field)
{
    return *intValidates_.emplace_back(GraphValidates::MakeValidate(field, this));
}

bool TfmGraphProperties::Ignores(const QWidget *field) const
{
    return Loading || (!Contour && ui_->tsContour->isAncestorOf(field));
}

template <typename T>
void TfmGraphProperties::OnEachValue(const NumberField<T> &field, bool quietly, Write<T> write)
{
    auto &validate = Validator(field);
    QLineEdit *edit = field.edit;
    connect(edit, &QLineEdit::textChanged, this, Guarded([this, edit, &validate, quietly, write] {
                if (Ignores(edit)) {
                    KeepShownText(validate, *edit);
                    return;
                }
                validate.CheckChars();
                if (quietly) {
                    if (const std::optional<T> value = validate.ValueInRange())
                        write(*value);
                } else if (validate.ValidateSilent()) {
                    write(validate.Value);
                }
            }));
}

template <typename T>
void TfmGraphProperties::WriteOnly(const NumberField<T> &field, Write<T> write)
{
    OnEachValue(field, false, std::move(write));
}

template <typename T>
void TfmGraphProperties::RepaintOnEachChange(const NumberField<T> &field, Write<T> write)
{
    WriteOnly(field, [this, write](T value) {
        write(value);
        MarkChanged();
        ApplyIfLive();
    });
}

template <typename T>
void TfmGraphProperties::MarkOnly(const NumberField<T> &field, Write<T> write)
{
    WriteOnly(field, [this, write](T value) {
        write(value);
        MarkChanged();
    });
}

template <typename T>
void TfmGraphProperties::RepaintOnEnterOrExit(const NumberField<T> &field, Write<T> write)
{
    MarkOnly(field, std::move(write));
    PaintOnEnterOrExit(field.edit);
}

void TfmGraphProperties::RepaintOnEnterOrExit(QLineEdit *field, std::function<void(const QString &)> write)
{
    connect(field, &QLineEdit::textChanged, this, Guarded([this, field, write](const QString &text) {
                if (Ignores(field))
                    return;
                write(text);
                MarkChanged();
            }));
    PaintOnEnterOrExit(field);
}

void TfmGraphProperties::PaintOnEnterOrExit(QWidget *field)
{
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
    OnEachValue(field, true, [this, write](T value) {
        write(value);
        MarkChanged();
        ApplyIfLive();
    });
}

template <typename T>
TfmGraphProperties::ValidateOf<T> &TfmGraphProperties::FilterOnly(const NumberField<T> &field)
{
    auto &validate = Validator(field);
    QLineEdit *edit = field.edit;
    connect(edit, &QLineEdit::textChanged, this, Guarded([this, edit, &validate] {
                if (Ignores(edit))
                    KeepShownText(validate, *edit);
                else
                    validate.CheckChars();
            }));
    return validate;
}

template <typename Field>
void TfmGraphProperties::FlagEachChange(Field *field)
{
    connect(field, &Field::textChanged, this, Guarded([this] {
                if (!Loading)
                    Changed = true;
            }));
}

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
template TRealValidate &TfmGraphProperties::FilterOnly(const RealField &);
template TIntValidate &TfmGraphProperties::FilterOnly(const IntField &);
template void TfmGraphProperties::FlagEachChange(QLineEdit *);
template void TfmGraphProperties::FlagEachChange(QPlainTextEdit *);
template void TfmGraphProperties::KeepShownText(TRealValidate &, const QLineEdit &);
template void TfmGraphProperties::KeepShownText(TIntValidate &, const QLineEdit &);
