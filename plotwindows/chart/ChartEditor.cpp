// ChartEditor: TfmChartEditor's frame: numeric fields and their checks, keeping and restoring, pages and keys.
#include "plotwindows/chart/ChartEditor.h"

#include "ui_ChartEditor.h"

#include "graph/GraphFloatText.h"
#include "graph/GraphValidates.h"
#include "platform/CommonDialogs.h"
#include "platform/HandlerEdge.h"
#include "platform/Help.h"
#include "platform/MessageDlg.h"
#include "platform/RunModal.h"

#include <QAction>
#include <QKeyEvent>
#include <QPixmap>

using GraphValidates::TIntValidate;
using GraphValidates::TRealValidate;

namespace {

// The help page's section on the editor.
const char *const HelpSectionName = "surface.html#editor";
constexpr int SwatchSize = 10;

} // namespace

TfmChartEditor::TfmChartEditor(QWidget *parent) : QDialog(parent), ui_(std::make_unique<Ui::TfmChartEditor>())
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    auto &c = *ui_;
    // A click on these leaves the focus where it is: OK checks a refused
    // value in its field, Cancel drops it, Help leaves it.
    for (QPushButton *button : {c.btOK, c.btCancel, c.btHelp})
        button->setFocusPolicy(Qt::TabFocus);
    connect(c.btOK, &QPushButton::clicked, this, Guarded([this] { accept(); }));
    connect(c.btCancel, &QPushButton::clicked, this, Guarded([this] { reject(); }));
    connect(c.btHelp, &QPushButton::clicked, this,
            Guarded([] { HelpSection(HelpFile::Plot, QLatin1String(HelpSectionName)); }));
    connect(c.pcEditor, &QTabWidget::currentChanged, this, Guarded([this](int page) { PageChanged(page); }));
    ConnectSeries();
    ConnectChart();
    ConnectView();
    ConnectAxes();
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        edit->installEventFilter(this);
}

TfmChartEditor::~TfmChartEditor() = default;

bool TfmChartEditor::Execute(TChart &chart, const TChartEditorLinks &links)
{
    chart_ = &chart;
    links_ = links;
    seriesRow_ = chart.SeriesCount() > 0 ? 0 : -1;
    TakeBarRanges();
    Keep();
    Fill();
    return RunModal(*this) == mrOk;
}

// ---- Keeping and restoring ----------------------------------------------------

void TfmChartEditor::Keep()
{
    keptChart_ = chart_->Settings();
    keptSeries_.clear();
    for (int i = 0; i < chart_->SeriesCount(); ++i)
        keptSeries_.push_back(chart_->Series(i)->KeepSettings());
    keptWindow_ = links_.KeepWindowState ? links_.KeepWindowState() : std::function<void()>();
    deleted_.clear();
}

void TfmChartEditor::Restore()
{
    // The last deleted goes back first, so each finds the place it had.
    while (!deleted_.empty()) {
        auto [index, series] = std::move(deleted_.back());
        deleted_.pop_back();
        chart_->InsertSeries(index, std::move(series));
    }
    // The window first: its bars would move the view.
    if (keptWindow_)
        keptWindow_();
    chart_->Settings() = keptChart_;
    for (const auto &restore : keptSeries_)
        restore();
    chart_->Repaint();
}

void TfmChartEditor::done(int result)
{
    if (!chart_) {
        QDialog::done(result);
        return;
    }
    if (result == QDialog::Accepted) {
        if (!CheckFields(this))
            return;
        deleted_.clear();
    } else {
        Restore();
    }
    keptSeries_.clear();
    keptWindow_ = nullptr;
    chart_ = nullptr;
    QDialog::done(result);
}

// ---- Changes ------------------------------------------------------------------

void TfmChartEditor::Edit(const std::function<void()> &write)
{
    if (Loading || !chart_)
        return;
    write();
    Changed();
}

void TfmChartEditor::Changed()
{
    chart_->Repaint();
    if (links_.ChartChanged)
        links_.ChartChanged();
}

void TfmChartEditor::Trigger(QAction *command)
{
    command->trigger();
    Refill(&TfmChartEditor::FillSeries);
    Refill(&TfmChartEditor::FillView);
    Changed();
}

void TfmChartEditor::Refill(void (TfmChartEditor::*fill)())
{
    const bool loading = Loading;
    Loading = true;
    (this->*fill)();
    Loading = loading;
}

void TfmChartEditor::Fill()
{
    Loading = true;
    FillSeriesList();
    FillSeries();
    FillChart();
    FillView();
    FillAxes();
    Loading = false;
}

bool TfmChartEditor::PickColor(TColor &color)
{
    return ::PickColor(color, this);
}

bool TfmChartEditor::PickFont(TCanvasFont &font)
{
    return PickCanvasFont(font, this);
}

void TfmChartEditor::ConnectFont(QPushButton *button, std::function<TCanvasFont &()> font)
{
    connect(button, &QPushButton::clicked, this, Guarded([this, font] {
                TCanvasFont chosen = font();
                if (PickFont(chosen))
                    Edit([&] { font() = chosen; });
            }));
}

void TfmChartEditor::ShowColor(QPushButton *button, TColor color)
{
    QPixmap swatch(SwatchSize, SwatchSize);
    swatch.fill(QColor::fromRgb(ColorToOpaqueRgb(color)));
    button->setIcon(QIcon(swatch));
}

// ---- Numeric fields -------------------------------------------------------------

TfmChartEditor::NumberField &TfmChartEditor::AddField(QLineEdit *edit, const QString &name, double min, double max,
                                                      bool integer, std::function<double()> read,
                                                      std::function<void(double)> write)
{
    auto field = std::make_unique<NumberField>();
    field->Edit = edit;
    field->Name = name;
    field->Min = min;
    field->Max = max;
    field->Integer = integer;
    field->Read = std::move(read);
    field->Write = std::move(write);
    if (integer)
        field->IntValidate = std::make_unique<TIntValidate>(int32_t(min), int32_t(max), edit, this, name);
    else
        field->RealValidate = std::make_unique<TRealValidate>(edit, min, max, this, name);
    NumberField *f = field.get();
    fields_.push_back(std::move(field));
    connect(edit, &QLineEdit::textChanged, this, Guarded([this, f] { FieldChanged(*f); }));
    return *f;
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
    field.Min = min;
    field.Max = max;
    if (field.IntValidate) {
        field.IntValidate->SetRange(int32_t(min), int32_t(max));
    } else {
        field.RealValidate->SetMin(min);
        field.RealValidate->SetMax(max);
    }
}

std::optional<double> TfmChartEditor::InRange(const NumberField &field) const
{
    const QString text = field.Edit->text();
    double value = 0;
    if (field.Integer) {
        int32_t n = 0;
        if (GraphValidates::ReadInt(text, n) != 0)
            return std::nullopt;
        value = n;
    } else if (!GraphValidates::ReadReal(text, value)) {
        return std::nullopt;
    }
    if (value < field.Min || value > field.Max)
        return std::nullopt;
    return value;
}

std::optional<double> TfmChartEditor::Accepted(const NumberField &field) const
{
    const std::optional<double> value = InRange(field);
    if (value && field.Conflict && !field.Conflict(*value).isEmpty())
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
        const QString conflict = field.Conflict ? field.Conflict(*value) : QString();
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
    Edit([&] { field.Write(value); });
    ShowField(field);
}

void TfmChartEditor::ShowField(NumberField &field)
{
    if (!chart_)
        return;
    const double value = field.Read();
    const bool loading = Loading;
    Loading = true;
    field.Shown = field.Integer ? QString::number(int(value))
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

// A refused value holds its page.
void TfmChartEditor::PageChanged(int page)
{
    if (!Loading && chart_ && page != page_) {
        QWidget *previous = ui_->pcEditor->widget(page_);
        const int wanted = page;
        Loading = true;
        ui_->pcEditor->setCurrentIndex(page_);
        Loading = false;
        if (previous && !CheckFields(previous))
            return;
        Loading = true;
        ui_->pcEditor->setCurrentIndex(wanted);
        Loading = false;
    }
    page_ = ui_->pcEditor->currentIndex();
}

// ---- Keys and leaving a field ---------------------------------------------------

bool TfmChartEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter takes the field's value; it never closes the editor.
            if (NumberField *field = FieldOf(watched); field && chart_)
                RunHandler([&] { Commit(*field); });
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && chart_) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        NumberField *field = FieldOf(watched);
        // Leaving the window, a pop-up, or a page that goes away (its page
        // change checks it) is not leaving the field.
        if (field && field->Edit->isVisible() && reason != Qt::ActiveWindowFocusReason &&
            reason != Qt::PopupFocusReason)
            RunHandler([&] { Commit(*field); });
    }
    return QDialog::eventFilter(watched, event);
}

void TfmChartEditor::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        RunHandler([] { HelpSection(HelpFile::Plot, QLatin1String(HelpSectionName)); });
        return;
    }
    QDialog::keyPressEvent(event);
}
