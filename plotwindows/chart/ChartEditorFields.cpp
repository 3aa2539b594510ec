// ChartEditor (fields): the rules that bind each control to its setting, and the numeric fields' checks.
#include "plotwindows/chart/ChartEditor.h"

#include "ui_ChartEditor.h"

#include "graph/GraphFloatText.h"
#include "platform/HandlerEdge.h"
#include "platform/MessageDlg.h"

#include <QAction>
#include <QPlainTextEdit>

using GraphValidates::TIntField;
using GraphValidates::TRealField;

// ---- Rules ----------------------------------------------------------------------

void TfmChartEditor::BindCheck(QCheckBox *box, Setting<bool> setting, PageFill then)
{
    connect(box, &QCheckBox::toggled, this, Guarded([this, setting, then](bool on) {
                if (Loading || !setting.Read())
                    return;
                Edit([&] { setting.Write(on); });
                if (then)
                    Refill(then);
            }));
}

void TfmChartEditor::BindCommand(QCheckBox *box, QAction *TChartEditorLinks::*command, Setting<bool> setting,
                                 PageFill then)
{
    connect(box, &QCheckBox::toggled, this, Guarded([this, command, setting, then](bool on) {
                const std::optional<bool> now = Loading ? std::nullopt : setting.Read();
                if (!now || *now == on)
                    return;
                // The command toggles its check mark: from the other state it
                // lands on the one chosen.
                if (QAction *action = links_.*command)
                    action->setChecked(!on);
                RunCommand(links_.*command, setting, on);
                if (then)
                    Refill(then);
            }));
}

void TfmChartEditor::BindCommand(QRadioButton *button, QAction *TChartEditorLinks::*command,
                                 Setting<bool> chosen)
{
    connect(button, &QRadioButton::toggled, this, Guarded([this, command, chosen](bool on) {
                const std::optional<bool> now = on && !Loading ? chosen.Read() : std::nullopt;
                if (now && !*now)
                    RunCommand(links_.*command, chosen, true);
            }));
}

void TfmChartEditor::BindColor(QPushButton *button, Setting<TColor> setting, PageFill then)
{
    connect(button, &QPushButton::clicked, this, Guarded([this, button, setting, then] {
                const std::optional<TColor> now = setting.Read();
                TColor chosen = now.value_or(0);
                if (!now || !PickColor(chosen))
                    return;
                Edit([&] {
                    setting.Write(chosen);
                    ShowColor(button, chosen);
                });
                if (then)
                    Refill(then);
            }));
}

void TfmChartEditor::BindFont(QPushButton *button, Setting<TCanvasFont> setting)
{
    connect(button, &QPushButton::clicked, this, Guarded([this, setting] {
                const std::optional<TCanvasFont> now = setting.Read();
                TCanvasFont chosen = now.value_or(TCanvasFont());
                if (now && PickFont(chosen))
                    Edit([&] { setting.Write(chosen); });
            }));
}

void TfmChartEditor::BindIndex(QComboBox *box, Setting<int> setting, PageFill then)
{
    connect(box, &QComboBox::activated, this, Guarded([this, setting, then](int index) {
                if (!setting.Read())
                    return;
                Edit([&] { setting.Write(index); });
                if (then)
                    Refill(then);
            }));
}

void TfmChartEditor::BindText(QLineEdit *edit, Setting<QString> setting, PageFill then)
{
    connect(edit, &QLineEdit::textChanged, this, Guarded([this, setting, then](const QString &text) {
                if (Loading || !setting.Read())
                    return;
                Edit([&] { setting.Write(text); });
                if (then)
                    Refill(then);
            }));
}

void TfmChartEditor::BindLines(QPlainTextEdit *memo, Setting<QStringList> setting)
{
    connect(memo, &QPlainTextEdit::textChanged, this, Guarded([this, memo, setting] {
                if (!Loading && setting.Read())
                    Edit([&] { setting.Write(memo->toPlainText().split(QLatin1Char('\n'))); });
            }));
}

TfmChartEditor::NumberField &TfmChartEditor::BindNumber(const TIntField &field, Setting<int> setting,
                                                        Conflict refuse)
{
    NumberField &f = AddField(field.edit,
                              {[setting]() -> std::optional<double> {
                                   const std::optional<int> value = setting.Read();
                                   return value ? std::optional<double>(*value) : std::nullopt;
                               },
                               [setting](const double &value) { setting.Write(int(value)); }},
                              std::move(refuse));
    f.IntValidate = GraphValidates::MakeValidate(field, this);
    return f;
}

TfmChartEditor::NumberField &TfmChartEditor::BindNumber(const TRealField &field, Setting<double> setting,
                                                        Conflict refuse)
{
    NumberField &f = AddField(field.edit, std::move(setting), std::move(refuse));
    f.RealValidate = GraphValidates::MakeValidate(field, this);
    return f;
}

TfmChartEditor::NumberField &TfmChartEditor::AddField(QLineEdit *edit, Setting<double> value, Conflict refuse)
{
    NumberField &field = *fields_.emplace_back(std::make_unique<NumberField>());
    field.Edit = edit;
    field.Value = std::move(value);
    field.Refuse = std::move(refuse);
    connect(edit, &QLineEdit::textChanged, this, Guarded([this, f = &field] { FieldChanged(*f); }));
    return field;
}

// ---- Numeric fields -------------------------------------------------------------

double TfmChartEditor::NumberField::Min() const
{
    return IntValidate ? IntValidate->Min() : RealValidate->Min();
}

double TfmChartEditor::NumberField::Max() const
{
    return IntValidate ? IntValidate->Max() : RealValidate->Max();
}

TfmChartEditor::NumberField *TfmChartEditor::FieldOf(const QObject *edit)
{
    for (const auto &field : fields_)
        if (field->Edit == edit)
            return field.get();
    return nullptr;
}

void TfmChartEditor::SetRange(NumberField &field, double min, double max)
{
    if (field.IntValidate) {
        field.IntValidate->SetRange(int32_t(min), int32_t(max));
    } else {
        field.RealValidate->SetMin(min);
        field.RealValidate->SetMax(max);
    }
}

std::optional<double> TfmChartEditor::InRange(const NumberField &field) const
{
    if (field.IntValidate) {
        const std::optional<int32_t> value = field.IntValidate->ValueInRange();
        return value ? std::optional<double>(*value) : std::nullopt;
    }
    return field.RealValidate->ValueInRange();
}

std::optional<double> TfmChartEditor::Accepted(const NumberField &field) const
{
    const std::optional<double> value = InRange(field);
    if (value && field.Refuse && !field.Refuse(*value).isEmpty())
        return std::nullopt;
    return value;
}

// Typed characters are filtered as they come; the value waits until it is
// complete, so "1000" never passes through "100" on the chart.
void TfmChartEditor::FieldChanged(NumberField &field)
{
    if (field.IntValidate)
        field.IntValidate->CheckChars();
    else
        field.RealValidate->CheckChars();
}

bool TfmChartEditor::Check(NumberField &field)
{
    if (const std::optional<double> value = InRange(field)) {
        const QString conflict = field.Refuse ? field.Refuse(*value) : QString();
        if (conflict.isEmpty())
            return true;
        MessageDlg(conflict, mtError, {mbOK});
    } else if (field.IntValidate) {
        field.IntValidate->Validate();
    } else if (!field.RealValidate->Validate() && field.Edit->text().isEmpty()) {
        // The validator says nothing of an empty field.
        MessageDlg(field.RealValidate->RangeMessage(), mtError, {mbOK});
    }
    field.Edit->setFocus();
    return false;
}

bool TfmChartEditor::Commit(NumberField &field)
{
    if (Untouched(field))
        return true;
    if (!Check(field))
        return false;
    Apply(field, *InRange(field));
    return true;
}

bool TfmChartEditor::Untouched(const NumberField &field) const
{
    return field.Edit->text() == field.Shown;
}

void TfmChartEditor::Apply(NumberField &field, double value)
{
    if (Untouched(field))
        return;
    Edit([&] { field.Value.Write(value); });
    ShowField(field);
}

void TfmChartEditor::ShowField(NumberField &field)
{
    if (!chart_)
        return;
    // With nothing to edit the field rests at its least value.
    const double value = field.Value.Read().value_or(field.Min());
    const bool loading = Loading;
    Loading = true;
    field.Shown = field.IntValidate ? QString::number(int(value))
                                    : QString::fromStdString(GraphFloatText::General(value, 7, 1));
    field.Edit->setText(field.Shown);
    Loading = loading;
}

void TfmChartEditor::ShowField(QLineEdit *edit)
{
    if (NumberField *field = FieldOf(edit))
        ShowField(*field);
}

bool TfmChartEditor::CheckFields(QWidget *within)
{
    QTabWidget *pages = ui_->pcEditor;
    for (const auto &f : fields_) {
        QLineEdit *edit = f->Edit;
        if (!within->isAncestorOf(edit) || !edit->isEnabled())
            continue;
        QWidget *page = edit;
        while (page && page->parentWidget() && pages->indexOf(page) < 0)
            page = page->parentWidget();
        if (!page || !edit->isVisibleTo(page) || Untouched(*f))
            continue;
        if (const std::optional<double> value = Accepted(*f)) {
            Apply(*f, *value);
            continue;
        }
        Loading = true;
        pages->setCurrentWidget(page);
        page_ = pages->currentIndex();
        Loading = false;
        Check(*f);
        return false;
    }
    return true;
}
