// GraphProperties: TfmGraphProperties, the plot's properties dialog with its change tracking and tabs.
#include "plot/GraphProperties.h"

#include "ui_GraphProperties.h"

#include "graph/Graph.h"
#include "graph/GraphContours.h"
#include "graph/GraphFloatText.h"
#include "graph/GraphSerMatrix.h"
#include "graph/GraphSeries.h"
#include "plot/Plot.h"
#include "platform/HandlerEdge.h"
#include "platform/Help.h"
#include "platform/RunModal.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTimer>

// The binder takes the Loading flag and routes every control's write through Edit.
TfmGraphProperties::TfmGraphProperties(QWidget *parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TfmGraphProperties>()),
      binder_(this, Loading, ControlBinding::TApplyRule::EachChange,
              [this](const std::function<void()> &write) { return Edit(write); })
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                   Qt::WindowTitleHint);
    // The form's own width is kept as the lower bound for FitTabs.
    setFixedSize(size());
    designWidth_ = width();
    ConnectFrame();
    ConnectSettings();
    ConnectAxisGroups();
    ConnectTitles();
    ConnectLegends();
    ConnectSeries();
    ConnectOperations();
    ConnectColorMap();
    ConnectContour();
    ConnectInfo();
    // Every single-line field swallows Enter, so that it never reaches a
    // button of the form.
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        edit->installEventFilter(this);
}

TfmGraphProperties::~TfmGraphProperties() = default;

void TfmGraphProperties::ConnectFrame()
{
    auto &c = *ui_;
    // Live again: what is pending waits for the next change.
    binder_.Check(c.cbAutoApply, ControlBinding::Writes<bool>([this](bool on) {
                      // Apply is enabled only while auto-apply is off and changes are pending.
                      ui_->btApply->setEnabled(!on && Changed);
                  }),
                  {}, Always());
    connect(c.btApply, &QPushButton::clicked, this, Guarded([this] { btApplyClick(); }));
    connect(c.btClose, &QPushButton::clicked, this, Guarded([this] {
                // The graph is redrawn only when something changed since the last draw, and the
                // flag is cleared after closing.
                if (Changed)
                    Graph->Draw();
                accept();
                Changed = false;
            }));
    connect(c.btHelp, &QPushButton::clicked, this, Guarded([] { Help(HelpFile::Plot, 0); }));
}

void TfmGraphProperties::ApplyRestrictions(const TPlotProperties &r)
{
    // Each flag is paired with the object name of the control it disables. Names not found are
    // skipped, and nothing is enabled again here.
    const std::pair<bool, const char *> disabled[] = {
        {r.DisabledXAxisLog, "chXAxisLogarithm"},       {r.DisabledYAxisLog, "chYAxisLogarithm"},
        {r.DisabledXAxisInvert, "chXAxisInvert"},       {r.DisabledYAxisInvert, "chYAxisInvert"},
        {r.DisabledXAxis2Log, "chXAxis2Logarithm"},     {r.DisabledYAxis2Log, "chYAxis2Logarithm"},
        {r.DisabledXAxis2Invert, "chXAxis2Invert"},     {r.DisabledYAxis2Invert, "chYAxis2Invert"},
        {r.DisabledSeriesStyle, "cbSeriesStyle"},       {r.Disabled3D, "edView3D"},
        {r.Disabled3D, "lbView3D"},
    };
    for (const auto &[on, name] : disabled)
        if (on)
            if (auto *control = findChild<QWidget *>(QLatin1String(name)))
                control->setEnabled(false);
    if (r.DisabledInfoShow)
        if (auto *panel = findChild<QWidget *>(QStringLiteral("pnlInfoShow")))
            panel->hide();
    // These flags hide whole tabs. ShowPages applies them together with what the graph contains.
    restricted_[ppOperations] = r.DisabledOperationsTab;
    restricted_[ppAxis2] = r.DisabledAxis2Tab;
    restricted_[ppInfo] = r.DisabledInfoTab;
    SeriesOrderLocked = r.DisabledSeriesOrder;
    ShowPages();
}

void TfmGraphProperties::Execute(TPlot &plot, TGraph &graph)
{
    Loading = true;
    // A page requested through SetActivePage before Execute takes precedence over the tab that was
    // current.
    const int page = requestedPage_ >= 0 ? requestedPage_ : ActivePage();
    Plot = &plot;
    Graph = &graph;
    ShowPages();
    setWindowTitle(QStringLiteral("Properties"));
    FillSettings();
    for (AxisGroup &group : axes_)
        FillAxisGroup(group);
    RefreshRanges();
    ui_->edMinLog->setText(FloatText(plot.MinimumLogValue(), 7));
    FillTitles();
    FillSeriesLists();
    FillLegendBox();
    FillBarStyle();
    // Only the matching one of the contour and colour-map pages is filled, according to whether
    // the contour is shaded.
    if (Contour && !Contour->Shaded)
        FillContour();
    if (Contour && Contour->Shaded)
        FillColorMap();
    FillInfo();
    Loading = false;
    SetActivePage(page);
    // The request is used up, so the next Execute reopens on the tab left current.
    requestedPage_ = -1;
    RunModal(*this);
}

void TfmGraphProperties::ShowPages()
{
    auto *pages = ui_->pcProperties;
    bool series = false;
    TContour *firstContour = nullptr;
    bool matrix = false;
    if (Graph)
        for (int32_t i = 0; i < Graph->LayerCount(); ++i) {
            TLayer *layer = Graph->GetLayer(i);
            // Series and matrix layers are looked for among all layers, but only the first contour
            // layer counts.
            series = series || dynamic_cast<TSeries *>(layer);
            matrix = matrix || dynamic_cast<TMatrixSeries *>(layer);
            if (!firstContour)
                firstContour = dynamic_cast<TContour *>(layer);
        }
    // findText keeps the Matrix entry from being added again on later calls.
    if (matrix)
        if (auto *styles = findChild<QComboBox *>(QStringLiteral("cbSeriesStyle"));
            styles && styles->findText(QStringLiteral("Matrix")) < 0)
            styles->addItem(QStringLiteral("Matrix"));
    Contour = firstContour;
    std::array<bool, ppCount> shown;
    shown.fill(true);
    shown[ppSeries] = series;
    shown[ppContour] = firstContour && !firstContour->Shaded;
    shown[ppColorMap] = firstContour && firstContour->Shaded;
    for (int page = 0; page < ppCount; ++page)
        pages->setTabVisible(page, shown[size_t(page)] && !restricted_[size_t(page)]);
    FitTabs();
}

void TfmGraphProperties::FitTabs()
{
    auto &c = *ui_;
    // Every tab whole beside the others, whatever the font: the dialog
    // widens as far as its tabs need. The pages keep their places; the
    // buttons keep to the right edge.
    c.pcProperties->setUsesScrollButtons(false);
    c.pcProperties->setElideMode(Qt::ElideNone);
    const int needed = c.pcProperties->tabBar()->sizeHint().width() + 8;
    const int fitted = std::max(designWidth_, needed);
    // For example, with a design width of 500 and tabs needing 560, the dialog grows by 60 and the
    // buttons move 60 to the right. If the tabs later need less, delta is negative and the dialog
    // shrinks back toward 500.
    const int delta = fitted - width();
    if (delta == 0)
        return;
    setFixedSize(fitted, height());
    c.pcProperties->resize(fitted, c.pcProperties->height());
    c.Panel1->resize(fitted, c.Panel1->height());
    for (QWidget *button : {static_cast<QWidget *>(c.btApply), static_cast<QWidget *>(c.btClose),
                            static_cast<QWidget *>(c.btHelp)})
        button->move(button->x() + delta, button->y());
}

bool TfmGraphProperties::PageShown(int page) const
{
    return ui_->pcProperties->isTabVisible(page);
}

int TfmGraphProperties::ActivePage() const
{
    return ui_->pcProperties->currentIndex();
}

void TfmGraphProperties::SetActivePage(int page)
{
    auto *pages = ui_->pcProperties;
    // Remembered until the pages are chosen for the graph.
    requestedPage_ = page;
    // Without a usable request the first visible tab is chosen. If no tab is visible, page ends at
    // ppCount and the current tab is left alone.
    if (page < 0 || page >= ppCount || !pages->isTabVisible(page))
        for (page = 0; page < ppCount && !pages->isTabVisible(page); ++page) {
        }
    if (page < ppCount)
        pages->setCurrentIndex(page);
}

void TfmGraphProperties::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    raise();
    activateWindow();
}

void TfmGraphProperties::MarkChanged()
{
    Changed = true;
    // In auto-apply mode Apply stays disabled, because changes are drawn as they come.
    if (!ui_->cbAutoApply->isChecked())
        ui_->btApply->setEnabled(true);
}

void TfmGraphProperties::ApplyIfLive()
{
    if (!ui_->cbAutoApply->isChecked())
        return;
    // This is set only during a mouse-caused focus-out. One zero-delay timer is posted, and the
    // flag stops further posts until it fires. The timer re-runs this only if the dialog is still
    // visible.
    if (Changed && deferLivePaint_) {
        // Painted once the press has reached its control; a click that
        // closed the dialog has painted it already.
        if (!livePaintPosted_) {
            livePaintPosted_ = true;
            QTimer::singleShot(0, this, Guarded([this] {
                                   livePaintPosted_ = false;
                                   if (isVisible())
                                       ApplyIfLive();
                               }));
        }
        return;
    }
    if (Changed) {
        // The plot's callback runs before the graph is redrawn.
        if (Plot->OnAfterChangeProperties)
            Plot->OnAfterChangeProperties(Graph);
        Graph->Draw();
    }
    // The flag is cleared also when nothing was pending.
    Changed = false;
}

void TfmGraphProperties::btApplyClick()
{
    if (Changed)
        Graph->Draw();
    Changed = false;
    ui_->btApply->setEnabled(false);
}

bool TfmGraphProperties::LiveUpdate() const
{
    return ui_->cbAutoApply->isChecked();
}

void TfmGraphProperties::Keys(QWidget *field, FieldKeys keys)
{
    field->installEventFilter(this);
    // Registering a field again replaces its earlier keys.
    keys_.insert(field, std::move(keys));
}

bool TfmGraphProperties::eventFilter(QObject *watched, QEvent *event)
{
    const auto it = keys_.constFind(watched);
    const FieldKeys *keys = it == keys_.constEnd() ? nullptr : &*it;
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter is consumed unless the field's keys let it pass. A field with no registered
            // keys always loses it.
            if (keys && keys->enter)
                RunHandler([&] { keys->enter(); });
            return !(keys && keys->enterPassesOn);
        }
        // F1 opens help only for fields registered with helpKey.
        if (key->key() == Qt::Key_F1 && keys && keys->helpKey) {
            Help(HelpFile::Plot, 0);
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && keys && keys->exit) {
        // Leaving the window (another window activated, a popup) is not
        // leaving the field.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::MouseFocusReason) {
            // A press took the focus. A paint lets pending input through:
            // run now, it would hand the press's release to the control
            // before the press itself, and the click would be lost.
            deferLivePaint_ = true;
            RunHandler([&] { keys->exit(); });
            deferLivePaint_ = false;
        } else if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            RunHandler([&] { keys->exit(); });
        }
    }
    // Other events, and keys not handled above, go to the base filter.
    return QDialog::eventFilter(watched, event);
}

QString TfmGraphProperties::FloatText(double value, int digits)
{
    return QString::fromStdString(GraphFloatText::General(value, digits, 1));
}
