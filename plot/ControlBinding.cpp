// ControlBinding: binds each control of a dialog to the setting it edits, one rule per kind of control.
#include "plot/ControlBinding.h"

#include "graph/GraphFloatText.h"
#include "platform/CommonDialogs.h"
#include "platform/HandlerEdge.h"
#include "platform/MessageDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QIcon>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>

using GraphValidates::TIntField;
using GraphValidates::TRealField;

namespace ControlBinding {

namespace {

// Side of a colour swatch, in pixels.
constexpr int SwatchSize = 10;

template <typename V>
bool Editable(const TSetting<V> &setting)
{
    // A setting with no Read is always editable. With one, it is editable only while Read gives a
    // value: nullopt means there is nothing to edit now.
    return !setting.Read || setting.Read().has_value();
}

} // namespace

QIcon Swatch(TColor color)
{
    QPixmap swatch(SwatchSize, SwatchSize);
    swatch.fill(QColor::fromRgb(ColorToOpaqueRgb(color)));
    return QIcon(swatch);
}

void ShowSwatch(QPushButton *button, TColor color)
{
    button->setIcon(Swatch(color));
}

// ---- Number fields --------------------------------------------------------------

double TBoundField::Min() const
{
    // Each field holds one of int_ or real_. Limits are returned as double so that both kinds
    // share one interface.
    return int_ ? int_->Min() : real_->Min();
}

double TBoundField::Max() const
{
    return int_ ? int_->Max() : real_->Max();
}

void TBoundField::SetRange(double min, double max)
{
    if (int_) {
        // The int32_t casts truncate: 2.9 becomes 2.
        int_->SetRange(int32_t(min), int32_t(max));
    } else {
        real_->SetMin(min);
        real_->SetMax(max);
    }
}

std::optional<double> TBoundField::InRange() const
{
    if (int_) {
        const std::optional<int32_t> value = int_->ValueInRange();
        return value ? std::optional<double>(*value) : std::nullopt;
    }
    return real_->ValueInRange();
}

std::optional<double> TBoundField::Accepted() const
{
    const std::optional<double> value = InRange();
    // A value in range that Refuse answers with a message counts as not accepted. No message is
    // shown here; CheckValue shows it.
    if (value && refuse_ && !refuse_(*value).isEmpty())
        return std::nullopt;
    return value;
}

bool TBoundField::Untouched() const
{
    // Compares the text with the one Show last set, so text typed and then restored counts as
    // untouched.
    return edit_->text() == shown_;
}

void TBoundField::KeepShownText()
{
    // The text now shown becomes the validator's last valid text.
    if (int_)
        int_->LastValidText = edit_->text();
    else
        real_->LastValidText = edit_->text();
}

// ---- The binder -------------------------------------------------------------------

TBinder::TBinder(QWidget *dialog, bool &filling, TApplyRule numbers, TEditRule edit, TSwatches swatches)
    : dialog_(dialog), filling_(filling), numbers_(numbers), edit_(std::move(edit)), swatches_(swatches)
{
}

TBinder::~TBinder() = default;

bool TBinder::Take(const TEditRule &edit, const std::function<void()> &write) const
{
    // A control's own edit rule, if given, otherwise the binder's. The rule runs the write and
    // returns whether the write was taken, which decides whether `then` runs.
    return (edit ? edit : edit_)(write);
}

// While the dialog fills its controls the edit rule alone decides: the
// setting may not be there to read yet.
void TBinder::Check(QCheckBox *box, TSetting<bool> setting, TThen then, TEditRule edit)
{
    QObject::connect(box, &QCheckBox::toggled, dialog_,
                     Guarded([this, setting, then, edit](bool on) {
                         if (!filling_ && !Editable(setting))
                             return;
                         if (Take(edit, [&] { setting.Write(on); }) && then)
                             then();
                     }));
}

void TBinder::Choose(QAbstractButton *button, TSetting<bool> chosen, TThen then, TEditRule edit)
{
    QObject::connect(button, &QAbstractButton::toggled, dialog_,
                     Guarded([this, chosen, then, edit](bool on) {
                         if (!on)
                             return;
                         if (!filling_) {
                             // Chosen already, or nothing to choose for.
                             const std::optional<bool> now = chosen.Read ? chosen.Read() : false;
                             if (!now || *now)
                                 return;
                         }
                         if (Take(edit, [&] { chosen.Write(true); }) && then)
                             then();
                     }));
}

void TBinder::Group(QButtonGroup *group, TSetting<int> setting, TThen then, TEditRule edit)
{
    QObject::connect(group, &QButtonGroup::idToggled, dialog_,
                     Guarded([this, setting, then, edit](int id, bool checked) {
                         // Only the button that became checked writes; the unchecking of the one
                         // before is ignored.
                         if (!checked || (!filling_ && !Editable(setting)))
                             return;
                         if (Take(edit, [&] { setting.Write(id); }) && then)
                             then();
                     }));
}

void TBinder::Color(QPushButton *button, TSetting<TColor> setting, TThen then, TEditRule edit)
{
    QObject::connect(button, &QPushButton::clicked, dialog_,
                     Guarded([this, button, setting, then, edit] {
                         // While filling, nothing is picked. Otherwise the picker starts from the
                         // current colour, and cancelling it writes nothing.
                         const std::optional<TColor> now = filling_ ? std::nullopt : setting.Read();
                         TColor chosen = now.value_or(0);
                         if (!now || !PickColor(chosen, dialog_))
                             return;
                         const bool taken = Take(edit, [&] {
                             // The swatch is updated inside the write, so only when the edit rule
                             // takes the colour.
                             setting.Write(chosen);
                             if (swatches_ == TSwatches::OnButtons)
                                 ShowSwatch(button, chosen);
                         });
                         if (taken && then)
                             then();
                     }));
}

void TBinder::Font(QPushButton *button, TSetting<TCanvasFont> setting, TThen then, TEditRule edit)
{
    QObject::connect(button, &QPushButton::clicked, dialog_, Guarded([this, setting, then, edit] {
                         // As for colours: nothing is picked while filling, and a cancelled font
                         // dialog writes nothing.
                         const std::optional<TCanvasFont> now = filling_ ? std::nullopt : setting.Read();
                         TCanvasFont chosen = now.value_or(TCanvasFont());
                         if (!now || !PickCanvasFont(chosen, dialog_))
                             return;
                         if (Take(edit, [&] { setting.Write(chosen); }) && then)
                             then();
                     }));
}

void TBinder::Index(QComboBox *box, TSetting<int> setting, TThen then, TEditRule edit)
{
    QObject::connect(box, &QComboBox::activated, dialog_, Guarded([this, setting, then, edit](int index) {
                         // activated comes only from the user, so the filling flag is not
                         // consulted here.
                         if (!Editable(setting))
                             return;
                         if (Take(edit, [&] { setting.Write(index); }) && then)
                             then();
                     }));
}

void TBinder::Text(QLineEdit *edit, TSetting<QString> setting, TThen then, TEditRule rule)
{
    QObject::connect(edit, &QLineEdit::textChanged, dialog_,
                     Guarded([this, setting, then, rule](const QString &text) {
                         if (!filling_ && !Editable(setting))
                             return;
                         if (Take(rule, [&] { setting.Write(text); }) && then)
                             then();
                     }));
}

void TBinder::Lines(QPlainTextEdit *memo, TSetting<QStringList> setting, TEditRule edit)
{
    QObject::connect(memo, &QPlainTextEdit::textChanged, dialog_, Guarded([this, memo, setting, edit] {
                         // Unlike the other controls, the memo writes nothing while filling. An
                         // empty memo writes a list of one empty string.
                         if (filling_ || !Editable(setting))
                             return;
                         Take(edit, [&] { setting.Write(memo->toPlainText().split(QLatin1Char('\n'))); });
                     }));
}

template <typename T>
TBoundField &TBinder::Add(const GraphValidates::TNumberField<T> &number, TSetting<double> value,
                          TNumberOptions options)
{
    // Each field sits behind a unique_ptr, so the references returned, and the pointer captured in
    // Connect, stay valid as more fields are added.
    TBoundField &field = *fields_.emplace_back(std::make_unique<TBoundField>());
    field.edit_ = number.edit;
    field.value_ = std::move(value);
    field.editRule_ = std::move(options.Edit);
    field.quietly_ = options.Quietly;
    field.refuse_ = std::move(options.Refuse);
    // The kind of validator is chosen at compile time from T.
    if constexpr (std::is_same_v<T, double>)
        field.real_ = GraphValidates::MakeValidate(number, dialog_);
    else
        field.int_ = GraphValidates::MakeValidate(number, dialog_);
    return field;
}

TBoundField &TBinder::Connect(TBoundField &field)
{
    QObject::connect(field.edit_, &QLineEdit::textChanged, dialog_,
                     Guarded([this, f = &field] { Changed(*f); }));
    return field;
}

TBoundField &TBinder::Number(const TIntField &field, TSetting<int> setting, TNumberOptions options)
{
    TSetting<double> value;
    // A missing Read or Write stays missing in the double setting.
    if (setting.Read)
        value.Read = [setting]() -> std::optional<double> {
            const std::optional<int> number = setting.Read();
            return number ? std::optional<double>(*number) : std::nullopt;
        };
    if (setting.Write)
        value.Write = [setting](const double &number) { setting.Write(int(number)); };
    return Connect(Add(field, std::move(value), std::move(options)));
}

TBoundField &TBinder::Number(const TRealField &field, TSetting<double> setting, TNumberOptions options)
{
    return Connect(Add(field, std::move(setting), std::move(options)));
}

TBoundField &TBinder::Filter(const TIntField &field, std::function<bool()> editable)
{
    return Connect(Add(field, Writes<double>({}, std::move(editable)), {}));
}

TBoundField &TBinder::Filter(const TRealField &field, std::function<bool()> editable)
{
    return Connect(Add(field, Writes<double>({}, std::move(editable)), {}));
}

TBoundField &TBinder::Validator(const TRealField &field)
{
    // Not connected to textChanged: such a field is checked only through CheckValue and Commit.
    return Add(field, {}, {});
}

// Typed characters are filtered as they come; the apply rule says when the
// value is taken.
void TBinder::Changed(TBoundField &field)
{
    // While filling, or when each change applies but the setting cannot be edited, the text is
    // only kept and its characters are not checked.
    if (filling_ || (numbers_ == TApplyRule::EachChange && !Editable(field.value_))) {
        field.KeepShownText();
        return;
    }
    if (field.int_)
        field.int_->CheckChars();
    else
        field.real_->CheckChars();
    // Under any other apply rule, nothing is written while typing: the value waits for Commit.
    if (numbers_ != TApplyRule::EachChange || !field.value_.Write)
        return;
    std::optional<double> value;
    // Quiet fields check only the range, silently. The others go through ValidateSilent, which
    // sets Value. Refuse is not consulted here.
    if (field.quietly_)
        value = field.InRange();
    else if (field.int_)
        value = field.int_->ValidateSilent() ? std::optional<double>(field.int_->Value) : std::nullopt;
    else
        value = field.real_->ValidateSilent() ? std::optional<double>(field.real_->Value) : std::nullopt;
    if (value)
        Take(field.editRule_, [&] { field.value_.Write(*value); });
}

// ---- Complete values --------------------------------------------------------------

TBoundField *TBinder::FieldOf(const QObject *edit) const
{
    for (const auto &field : fields_)
        if (field->edit_ == edit)
            return field.get();
    return nullptr;
}

bool TBinder::CheckValue(TBoundField &field)
{
    // Three outcomes: the value passes; it is refused and its conflict is shown; or it is out of
    // range and the validator reports it. Every failure puts the focus back on the field.
    if (const std::optional<double> value = field.InRange()) {
        const QString conflict = field.refuse_ ? field.refuse_(*value) : QString();
        if (conflict.isEmpty())
            return true;
        MessageDlg(conflict, mtError, {mbOK});
    } else if (field.int_) {
        field.int_->Validate();
    } else if (!field.real_->Validate() && field.edit_->text().isEmpty()) {
        // The validator says nothing of an empty field.
        MessageDlg(field.real_->RangeMessage(), mtError, {mbOK});
    }
    field.edit_->setFocus();
    return false;
}

bool TBinder::Commit(TBoundField &field)
{
    // A field the user has not changed passes without any check.
    if (field.Untouched())
        return true;
    if (!CheckValue(field))
        return false;
    // CheckValue returned true, which it does only when InRange gave a value.
    Apply(field, *field.InRange());
    return true;
}

void TBinder::Apply(TBoundField &field, double value)
{
    if (field.Untouched())
        return;
    Take(field.editRule_, [&] { field.value_.Write(value); });
    // Reads back what the setting holds, which the edit rule may have left unchanged.
    Show(field);
}

void TBinder::Show(TBoundField &field)
{
    const std::optional<double> read = field.value_.Read ? field.value_.Read() : std::nullopt;
    // A setting that has no value, or no Read, shows the field's minimum.
    const double value = read.value_or(field.Min());
    // filling_ stays true while setText runs, so Changed only keeps the text instead of writing it
    // back. The rollback restores the flag on return.
    const QScopedValueRollback<bool> filling(filling_, true);
    field.shown_ = field.int_ ? QString::number(int(value))
                              : QString::fromStdString(GraphFloatText::General(value, 7, 1));
    field.edit_->setText(field.shown_);
}

void TBinder::Show(QLineEdit *edit)
{
    // Edits without a bound field are ignored.
    if (TBoundField *field = FieldOf(edit))
        Show(*field);
}

} // namespace ControlBinding
