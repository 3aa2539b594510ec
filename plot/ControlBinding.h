// ControlBinding: binds each control of a dialog to the setting it edits, one rule per kind of control.
#pragma once

#include "graph/GraphValidates.h"
#include "platform/Canvas.h"
#include "platform/Color.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QIcon;
class QLineEdit;
class QObject;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// A dialog binds each of its controls to the setting it edits by one
// statement, the same rule for every control of a kind:
//   binder.Check(c.chVisible, legend(&TChartLegend::Visible), page);
// What differs between dialogs is lent to the binder: the flag the dialog
// keeps while it fills its controls, the way it records a change (its edit
// rule) and when a typed number is taken (its apply rule).
namespace ControlBinding {

// Where a control's value lives: Read gives it, or nothing when there is
// nothing to edit (no object of the kind the control is for); Write puts a
// new one there. A null Read: always something to edit.
template <typename V>
struct TSetting
{
    std::function<std::optional<V>()> Read;
    std::function<void(const V &)> Write;
};

// The setting `at` points to; null: nothing to edit.
template <typename V>
TSetting<V> At(std::function<V *()> at)
{
    return {[at]() -> std::optional<V> {
                if (const V *value = at())
                    return *value;
                return std::nullopt;
            },
            [at](const V &value) {
                if (V *to = at())
                    *to = value;
            }};
}

// The settings of the object `part` gives, each named by its member:
// Members(legend)(&TChartLegend::Visible).
template <typename T>
auto Members(std::function<T *()> part)
{
    return [part]<typename V, typename Owner>(V Owner::*member) {
        return At<V>([part, member]() -> V * {
            T *owner = part();
            return owner ? &(owner->*member) : nullptr;
        });
    };
}

// The setting behind a getter and a setter of the object `of` gives (null:
// nothing to edit): Property(axis, &TPlotAxis::Font, &TPlotAxis::SetFont).
template <typename Of, typename Get, typename Set>
auto Property(Of of, Get get, Set set)
{
    using T = std::remove_pointer_t<std::invoke_result_t<Of &>>;
    using V = std::remove_cvref_t<std::invoke_result_t<Get, const T &>>;
    return TSetting<V>{[of, get]() -> std::optional<V> {
                           if (const T *owner = of())
                               return std::invoke(get, *owner);
                           return std::nullopt;
                       },
                       [of, set](const V &value) {
                           if (T *owner = of())
                               std::invoke(set, *owner, value);
                       }};
}

// A setting the control only writes; `editable`, when given, says whether
// there is something to edit (Read gives a value of no meaning then),
// otherwise there always is.
template <typename V>
TSetting<V> Writes(std::function<void(const V &)> write, std::function<bool()> editable = {})
{
    TSetting<V> setting{{}, std::move(write)};
    if (editable)
        setting.Read = [editable]() { return editable() ? std::optional<V>(V()) : std::nullopt; };
    return setting;
}

// A setting of an enumeration as the index of its value (in a list, a
// group of radio buttons).
template <typename E>
TSetting<int> Indexed(TSetting<E> setting)
{
    TSetting<int> index{{}, [setting](const int &chosen) { setting.Write(E(chosen)); }};
    if (setting.Read)
        index.Read = [setting]() -> std::optional<int> {
            const std::optional<E> value = setting.Read();
            return value ? std::optional<int>(int(*value)) : std::nullopt;
        };
    return index;
}

// How a dialog takes a change: it runs `write` and records the change its
// own way (marks it, paints it, tells its window), or leaves it, as while it
// fills its controls; true when it took it.
using TEditRule = std::function<bool(const std::function<void()> &write)>;
// What follows a change the dialog took: refilling the controls that show
// what it moved, say.
using TThen = std::function<void()>;

// When a typed number is taken.
enum class TApplyRule {
    // At every change of the text that leaves a number in range: typing
    // "1000" writes 1, 10, 100 and 1000. Out of range the field beeps and
    // takes the focus (unless bound quietly) and nothing is written.
    EachChange,
    // Once the value is complete: the dialog calls Commit when the user
    // presses Enter, leaves the field or closes with OK. A value out of
    // range, or refused, is told in a message, the focus kept in its field.
    WhenComplete,
};

// Colour buttons show their colour in a swatch, or only their caption.
enum class TSwatches { None, OnButtons };

// Why a value within a number field's range still cannot be taken with the
// other settings; empty when it can.
using TConflict = std::function<QString(double)>;

// A number field as it was bound: its validator, its setting and, under
// the complete-value rule, the text it was last given.
class TBoundField
{
public:
    QLineEdit *Edit() const { return edit_; }
    GraphValidates::TIntValidate *IntValidate() const { return int_.get(); }
    GraphValidates::TRealValidate *RealValidate() const { return real_.get(); }
    double Min() const;
    double Max() const;
    // The range the field and its message take.
    void SetRange(double min, double max);
    // The field's value when it lies in the field's range.
    std::optional<double> InRange() const;
    // The field's value when the setting can take it.
    std::optional<double> Accepted() const;
    // The field shows the setting's own value: nothing to check or write.
    bool Untouched() const;
    // The text the dialog filled the field with becomes the one a refused
    // character brings back; without it the field would fall back to what
    // it held before.
    void KeepShownText();

private:
    friend class TBinder;

    QLineEdit *edit_ = nullptr;
    TSetting<double> value_;
    TEditRule editRule_;
    bool quietly_ = false;
    TConflict refuse_;
    // The text the field was last given: a text left as it was writes
    // nothing, so a rounded display never changes the setting.
    QString shown_;
    std::unique_ptr<GraphValidates::TIntValidate> int_;
    std::unique_ptr<GraphValidates::TRealValidate> real_;
};

// How a number field is bound besides its setting.
struct TNumberOptions
{
    // The dialog's own rule when null.
    TEditRule Edit = {};
    // Each change: a value out of range waits for the user to finish it,
    // without a beep.
    bool Quietly = false;
    // Complete values: a value in range that is still refused.
    TConflict Refuse = {};
};

class TBinder
{
public:
    // `filling` is the dialog's flag while it fills its controls; `edit`
    // its rule for a change; `numbers` when its number fields are taken.
    TBinder(QWidget *dialog, bool &filling, TApplyRule numbers, TEditRule edit,
            TSwatches swatches = TSwatches::None);
    ~TBinder();
    TBinder(const TBinder &) = delete;
    TBinder &operator=(const TBinder &) = delete;

    // Each binding below takes a change through the dialog's edit rule, or
    // through `edit` where the control has a rule of its own, and runs
    // `then` when the rule took it. Nothing is written where the setting has
    // nothing to edit.
    //
    // A check box: every change of its state, by the user or by code. While
    // the dialog fills its controls the edit rule alone decides (a dialog's
    // own takes nothing then).
    void Check(QCheckBox *box, TSetting<bool> setting, TThen then = {}, TEditRule edit = {});
    // A radio button that chooses a setting: its choice by the user or by
    // code writes true.
    void Choose(QAbstractButton *button, TSetting<bool> chosen, TThen then = {}, TEditRule edit = {});
    // A group of radio buttons whose checked button's id is the setting.
    void Group(QButtonGroup *group, TSetting<int> setting, TThen then = {}, TEditRule edit = {});
    // A button that picks a colour, or a font, in the common dialog preset
    // to the setting. Pressed while the dialog fills its controls, or with
    // nothing to edit, it asks nothing; cancelled, it changes nothing.
    void Color(QPushButton *button, TSetting<TColor> setting, TThen then = {}, TEditRule edit = {});
    void Font(QPushButton *button, TSetting<TCanvasFont> setting, TThen then = {}, TEditRule edit = {});
    // A list whose index the user picks is the setting (a change by code
    // writes nothing).
    void Index(QComboBox *box, TSetting<int> setting, TThen then = {}, TEditRule edit = {});
    // The same for a setting of an enumeration, the index its value.
    template <typename E>
    void Choice(QComboBox *box, TSetting<E> setting, TThen then = {}, TEditRule edit = {})
    {
        Index(box, Indexed(std::move(setting)), std::move(then), std::move(edit));
    }
    // A line's text at every change.
    void Text(QLineEdit *edit, TSetting<QString> setting, TThen then = {}, TEditRule rule = {});
    // A memo's lines at every change.
    void Lines(QPlainTextEdit *memo, TSetting<QStringList> setting, TEditRule edit = {});
    // A number field: its characters filtered as they are typed, its value
    // taken by the dialog's apply rule.
    TBoundField &Number(const GraphValidates::TIntField &field, TSetting<int> setting,
                        TNumberOptions options = {});
    TBoundField &Number(const GraphValidates::TRealField &field, TSetting<double> setting,
                        TNumberOptions options = {});
    // A number field whose characters are filtered as they are typed; its
    // value is read elsewhere, or never. `editable`, when given, says
    // whether there is something to edit.
    TBoundField &Filter(const GraphValidates::TIntField &field, std::function<bool()> editable = {});
    TBoundField &Filter(const GraphValidates::TRealField &field, std::function<bool()> editable = {});
    // The validator alone, of a field the dialog filters and reads its own
    // way.
    TBoundField &Validator(const GraphValidates::TRealField &field);

    // ---- Complete values ----
    TBoundField *FieldOf(const QObject *edit) const;
    const std::vector<std::unique_ptr<TBoundField>> &Fields() const { return fields_; }
    // A complete value (Enter, leaving the field) is checked and, when it
    // was typed, written; false when refused.
    bool Commit(TBoundField &field);
    // The message for a refused value, the focus kept in its field; false
    // then.
    bool CheckValue(TBoundField &field);
    // Writes an accepted value, when its text is not the one shown, and
    // shows what the setting took.
    void Apply(TBoundField &field, double value);
    // The field shows its setting's value; with nothing to edit it rests at
    // its least value.
    void Show(TBoundField &field);
    void Show(QLineEdit *edit);

private:
    template <typename T>
    TBoundField &Add(const GraphValidates::TNumberField<T> &number, TSetting<double> value,
                     TNumberOptions options);
    TBoundField &Connect(TBoundField &field);
    void Changed(TBoundField &field);
    // Takes a change through the binding's rule, or the dialog's.
    bool Take(const TEditRule &edit, const std::function<void()> &write) const;

    QWidget *dialog_;
    bool &filling_;
    TApplyRule numbers_;
    TEditRule edit_;
    TSwatches swatches_;
    std::vector<std::unique_ptr<TBoundField>> fields_;
};

// A small square of the colour, for a button or a list entry.
QIcon Swatch(TColor color);
void ShowSwatch(QPushButton *button, TColor color);

} // namespace ControlBinding
