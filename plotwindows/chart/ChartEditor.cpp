// ChartEditor: TfmChartEditor's frame: keeping and restoring, changes and commands, pages and keys.
#include "plotwindows/chart/ChartEditor.h"

#include "ui_ChartEditor.h"

#include "platform/HandlerEdge.h"
#include "platform/Help.h"
#include "platform/RunModal.h"

#include <QAction>
#include <QKeyEvent>

namespace {

// The help page's section on the editor.
const char *const HelpSectionName = "surface.html#editor";

} // namespace

TfmChartEditor::TfmChartEditor(QWidget *parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TfmChartEditor>()),
      binder_(this, Loading, ControlBinding::TApplyRule::WhenComplete,
              [this](const std::function<void()> &write) { return Edit(write); },
              ControlBinding::TSwatches::OnButtons)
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

bool TfmChartEditor::Edit(const std::function<void()> &write)
{
    if (Loading || !chart_)
        return false;
    write();
    Changed();
    return true;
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

void TfmChartEditor::RunCommand(QAction *command, const Setting<bool> &setting, bool on)
{
    if (command) {
        Trigger(command);
        return;
    }
    Edit([&] { setting.Write(on); });
    Refill(&TfmChartEditor::FillSeries);
    Refill(&TfmChartEditor::FillView);
}

void TfmChartEditor::Refill(PageFill fill)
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

// ---- Pages ------------------------------------------------------------------------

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
        // The axes show the data's range, which the other pages change (a
        // series hidden or deleted).
        if (ui_->pcEditor->currentWidget() == ui_->tsAxes)
            Refill(&TfmChartEditor::FillAxes);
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
            if (ControlBinding::TBoundField *field = binder_.FieldOf(watched); field && chart_)
                RunHandler([&] { binder_.Commit(*field); });
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && chart_) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        ControlBinding::TBoundField *field = binder_.FieldOf(watched);
        // Leaving the window, a pop-up, or a page that goes away (its page
        // change checks it) is not leaving the field.
        if (field && field->Edit()->isVisible() && reason != Qt::ActiveWindowFocusReason &&
            reason != Qt::PopupFocusReason)
            RunHandler([&] { binder_.Commit(*field); });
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
